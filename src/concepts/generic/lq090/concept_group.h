// The concept-variable group of LQ090 (its TBC: fields): 174 fields, each filled from the
// concept variable of its name by the step that needs it, when that step runs.
//
// One declaration table gives every field its variable, its width (a fixed text of n
// characters, a text of up to n, a double, a 32-bit integer or a byte), the scale at which a
// number is read (plain, hundredths, ten-thousandths, six or eight implied decimals) and the kind
// and flag of the read. A field is blank or 0 until its reader runs in the current call; a field
// read by two steps is read again by the second. No default is given to the library: a step that
// needs one substitutes it after reading. The variables are those of the current concept entry's
// concept at the moment of the read.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "concepts/common/concept_variables.h"

namespace tobra::concepts::lq090_detail {

// The fields of the group, in the group's order.
enum class F : std::uint8_t {
  DEBUG,
  AGRUP_CPT_AC,
  N_CON_PER,
  PORCENTAJE,
  OPERACION,
  TPBASE,
  VLRINFORMADO,
  RESPETARNVN,
  AGRUPPAGA,
  TPFACTOR,
  AGRUPDISTRIBUIR,
  RESTVAC,
  OTROCPT,
  TIPOCPT,
  FACTORINV,
  NPAG,
  AGRUPPAGADIV,
  TABLAIMPTO,
  VLR_2,
  HRSDIV,
  DIASLAB,
  NDIASLAB,
  TOPEMIN,
  NPAGCPTO,
  MNJAGRUPEMP,
  AGRUPEMP,
  TABLAIMP,
  TPTOPE,
  REVDTRV,
  INDICE,
  INDICEDATO,
  INDDATO1,
  INDDATO2,
  INDDATO3,
  DIASLABR,
  FACTORD,
  AGRUPHRSPAG,
  MNJSALINT,
  SALEXC,
  AGRNVNAJ,
  PROCNEG,
  AGRUPNOVEDADES,
  AGRUPDISHEXT,
  AGRUPDISORD,
  AGRUPBASICO,
  AGRRESTAR,
  CTLMINIMO,
  VLRMINIMO,
  CPTOPAGO,
  VAREMV,
  TOPEANO,
  TPCTROL,
  FACT_BASE,
  F_INIACU,
  F_FINACU,
  TOPEHORAS,
  CPTASOCIACION,
  VALORFIJO,
  DIVISOR,
  TIPCLD,
  REDONDEOB,
  TIPOSDEDIAS,
  VALORMIN,
  PAGAVACDIA31,
  AGRUP_CPT_BH,
  OTROCPT2,
  TIPOCPT2,
  OTROCPT3,
  TIPOCPT3,
  SUMEHRSPAGANT,
  DISTRIBUIR,
  TOPEMAX,
  VLR_1,
  AGRUP_CPT_NS,
  PORCNS,
  AGRUP_CPT_AN,
  AGRUP_CPT_DED,
  AGRUP_CPT_BON,
  PORCSAL,
  PORCDED,
  TOPEDED,
  TOPESAL,
  TOPEBON,
  LIQHRS,
  TP_FECHA,
  CPTOPAGOANT,
  HRSFIJO,
  VLRFIJO,
  CPTDEV,
  TOPE,
  HRSLIQ,
  CPTOMIN,
  CPTOTRA,
  AGRUP_CPT_MIN,
  AGRUP_CPT_TRA,
  CPT_MIN,
  CPT_PRO1,
  CPT_PRO2,
  FACTPREST,
  AGRUP_CPT_PAG,
  AGRUP_CPT_PAGT,
  AGRUP_CPT_PAGM,
  CPTDEVTRA,
  CPTDEVMIN,
  TIPDIAS,
  TIPO_SAL,
  AGRUP_CPT_AH,
  AGRUP_CPT_BA,
  AGRUP_CPT_BSV,
  DIASBSV,
  FACTOR_BSV,
  TIPPROY,
  DIASPRY,
  AGRUP_CPT_PRY,
  EXT_AGRUP,
  EXT_APLIC,
  EXTF_FIN,
  EXT_DIAS,
  EXT_FTE,
  EXT_DIV,
  CALENDARIO,
  DIASMENOS,
  TIPDMENOS,
  TIPO_PROM,
  POR_EXCESO,
  CLASESAL,
  VLRSUB,
  VAR_TOPSUB,
  APLICFACTJOR,
  DIAS_ACU,
  TIPAU,
  FI_AU,
  FF_AU,
  AGRUP_CPT_AU,
  CPTONOGRAV,
  TIPSALARIO,
  VLRUVT,
  VAREMV2,
  TABLAIMP2,
  BUSCARTAG,
  DIAS_ANTG,
  TABLAANTG,
  PAG31,
  TIPVAR,
  CODIGOIND,
  NROVARTIM,
  CTROLHRSMES,
  HRSPROP,
  AGRUPVLRPAG,
  AGRUPHRSDED,
  PAGOMES,
  FINMES,
  N_VAR_SYS,
  N_PAG_SUB,
  PAGARSUB,
  TABLAINT,
  TIPACU,
  ASOCIACION2,
  CPTASOCIACION2,
  VACIBC,
  AGRUP_CPT_VAC,
  SERVICIOIBC,
  TOPEMES,
  TP_PRIM,
  REVPOROFI,
  OTROPORCENTAJE,
  RESTRELSIN,
  VAREMPPORC,
  EMPPORC,
  AGRUPEMPC,
  RESTUBICACION,
  UBICACIONESREST,
  RESTOFICIO,
  OFICIOSREST,  kCount
};

inline constexpr std::size_t kFieldCount = static_cast<std::size_t>(F::kCount);

enum class Width : std::uint8_t {
  Fixed,   // a text of exactly n characters, blank-padded
  UpTo,    // a text of at most n characters
  Double,  // a double precision number
  Int32,   // a 32-bit integer: the whole part
  Byte,    // 0 to 255: the low eight bits of the whole part
};

enum class Scale : std::uint8_t {
  Plain,           // the number as written
  Hundredths,      // divided by 100 (2500 reads 25.00)
  TenThousandths,  // divided by 10,000
  Millionths,      // six implied decimals
  HundredMillionths,  // eight implied decimals
};

// One field of the group: its name, the variable it receives by default (empty: never read from
// a variable), its width, the scale of a number, and the kind and flag of the read.
struct FieldDecl {
  const char* field;
  const char* variable;
  Width width;
  std::uint16_t size;  // characters of a text field
  Scale scale;
  VariableKind kind;
  std::uint8_t flag;
};

// The declaration of `f`.
const FieldDecl& declaration(F f);

// The group's values, cleared at every call of the procedure.
//
// The group is built at every call and a call touches few of its fields, so a text field takes
// its blank value (a fixed text blank-padded) only when it is first read or written; until then
// it holds nothing and costs nothing to build or to clear.
class GRPTBC {
 public:
  GRPTBC() { number_.fill(0); }
  void clear();

  // Reads the field's own variable into it with its declared width and scale (a field without a
  // variable is left as it is).
  void read(F f);
  // Reads `variable` into the field (a field that receives several variables, or a variable read
  // into a second field), with the declared width and kind, at `scale` (the declared one when not
  // given).
  void read(F f, std::string_view variable);
  void read(F f, std::string_view variable, Scale scale);
  void read(F f, std::string_view variable, VariableKind kind);

  // A text field as it holds its value (a fixed text blank-padded), its trimmed value, and its
  // code as switches are compared (trailing blanks dropped, upper case).
  const std::string& text(F f) const {
    const std::size_t i = index(f);
    if (!shaped_[i]) shape(i);
    return text_[i];
  }
  std::string trimmed(F f) const;
  std::string code(F f) const;
  bool blank(F f) const;
  // A number field (doubles, integers and bytes alike).
  double number(F f) const { return number_[index(f)]; }
  std::int32_t whole(F f) const { return static_cast<std::int32_t>(number_[index(f)]); }

  // Writes a field as its reader would (cut to the width; integers to their whole part).
  void setText(F f, std::string_view value);
  void setNumber(F f, double value);

 private:
  static std::size_t index(F f) { return static_cast<std::size_t>(f); }
  void store(F f, const std::string& value, Scale scale);
  void shape(std::size_t i) const;  // gives text i its blank value

  // A text is its field's value once shaped_ holds its bit; before, it is blank whatever it
  // holds (clear only drops the bits).
  mutable std::array<std::string, kFieldCount> text_;
  mutable std::bitset<kFieldCount> shaped_;
  std::array<double, kFieldCount> number_;
};

}  // namespace tobra::concepts::lq090_detail
