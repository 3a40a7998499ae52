// LQ012: its group of 88 concept variables (TBC: fields), declared once as a table: the field,
// its width, the variable it receives and the variable's kind and subkey ("No"/"No"; "Ag"/"Ag"
// for a concept grouping; "AG"/"AG"). A field is read by the step that needs it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "concepts/common/concept_variables.h"

namespace tobra::concepts::lq012_detail {

// How a field keeps its variable: a fixed text of `width` characters, a text of at most `width`,
// a byte, a 32-bit whole number or a double.
enum class FieldKind : std::uint8_t { Text, TextUpTo, Byte, Whole, Double };

// field, kind, width, variable (blank: no variable of its own), kind and subkey.
#define TOBRA_LQ012_VARIABLES(X)                              \
  X(CAMPO_2, Text, 4, "Campo_2", "No")                        \
  X(AGRUP_NPAG, Text, 4, "Agrup_NPag", "Ag")                  \
  X(N_CON_PER, Byte, 0, "N_Con_Per", "No")                    \
  X(PM1PS1, TextUpTo, 4, "Pm1Ps1", "No")                      \
  X(PM1PS2, Text, 1, "Pm1Ps2", "No")                          \
  X(CTL_ING, Text, 1, "Ctl_Ing", "No")                        \
  X(VLR_1, Double, 0, "Vlr_1", "No")                          \
  X(NRO_DIAS, Whole, 0, "Nro_dias", "No")                     \
  X(TIPO_DIA, Text, 4, "Tipo_Dia", "No")                      \
  X(DEBUG, Byte, 0, "Debug", "No")                            \
  X(AGRUP_CPT_AC, Text, 4, "Agrup_Cpt_AC", "Ag")              \
  X(AGRUP_CPT_BA, Text, 4, "Agrup_Cpt_BA", "Ag")              \
  X(AGRUP_CPT_BH, Text, 4, "Agrup_Cpt_BH", "Ag")              \
  X(TURNO, Text, 3, "Turno", "No")                            \
  X(VLRFIJO, Double, 0, "VlrFijo", "No")                      \
  X(AGRUPHRS, Text, 4, "AgrupHrs", "Ag")                      \
  X(AGRUPVLR, Text, 4, "AgrupVlr", "Ag")                      \
  X(TPVLRFIJO, Text, 4, "TpVlrFijo", "No")                    \
  X(PROMHRS, Text, 1, "PromHrs", "No")                        \
  X(RESTVAC, TextUpTo, 20, "RestVac", "No")                   \
  X(NPAG, Text, 1, "Npag", "No")                              \
  X(BUSINCPRDANT, Text, 1, "BusIncPrdAnt", "No")              \
  X(TIPOSDEDIAS, Text, 12, "TiposdeDias", "No")               \
  X(TIPODIASREST, Text, 3, "TipoDiasRest", "No")              \
  X(RESTAUSINCVAC, Text, 1, "RestAusIncVac", "No")            \
  X(TPORDINARIO, Text, 12, "TpOrdinario", "No")               \
  X(TIPODEDIASINC, TextUpTo, 4, "TipodeDiasInc", "No")        \
  X(VERIFICACONPER, TextUpTo, 4, "VerificaConper", "No")      \
  X(MNJNOVREP, TextUpTo, 4, "MnjNovRep", "Ag")                \
  X(REVISAMES, TextUpTo, 4, "Revisames", "No")                \
  X(CPTDEDU, TextUpTo, 4, "CptDedu", "Ag")                    \
  X(AGRUPPAGO, TextUpTo, 4, "AgrupPago", "No")                \
  X(TPREPORTADO, TextUpTo, 4, "TpReportado", "Ag")            \
  X(MNJSALARIO, TextUpTo, 4, "MnjSalario", "Ag")              \
  X(RFTEPROMEDIO, TextUpTo, 4, "RftePromedio", "No")          \
  X(CPTGRABADO, TextUpTo, 4, "CptGrabado", "No")              \
  X(CPTNPAG, TextUpTo, 4, "CptNPag", "Ag")                    \
  X(AGRUPVLRDED, TextUpTo, 4, "AgrupVlrDed", "Ag")            \
  X(RFTEPROMRESTO, TextUpTo, 4, "RftePromResto", "No")        \
  X(FACT_PRES, TextUpTo, 4, "FACT_PRES", "No")                \
  X(CTROLTOPE, TextUpTo, 4, "CtrolTope", "No")                \
  X(AGRUP_BASE, TextUpTo, 4, "Agrup_Base", "Ag")              \
  X(TIPTOPBASE, TextUpTo, 19, "TipTopBase", "Ag")             \
  X(NSALTOPEBASE, Double, 0, "NSalTopeBase", "No")            \
  X(TIPOTOPEGRAB, TextUpTo, 19, "", "No")                     \
  X(NSALTOPEGRAB, Double, 0, "", "No")                        \
  X(CPTNGRA, TextUpTo, 4, "CptNGra", "Ag")                    \
  X(SINPROP, TextUpTo, 4, "", "No")                           \
  X(BSCPRDANTES, TextUpTo, 4, "BscPrdAntes", "Ag")            \
  X(RESTVACEMP, Text, 1, "RestVacEmp", "No")                  \
  X(AGRNVNAJ, TextUpTo, 20, "AgrNvnAj", "No")                 \
  X(CTL_INGDIV, Double, 0, "Ctl_IngDiv", "No")                \
  X(SINVERIFICAVAC, TextUpTo, 3, "SinVerificaVac", "No")      \
  X(CTROLING, TextUpTo, 3, "CtrolIng", "No")                  \
  X(MNJDIATNM, TextUpTo, 3, "MnjDiaTNM", "No")                \
  X(QUITARSABADOS, TextUpTo, 4, "QuitarSabados", "No")        \
  X(PORFLEX, Double, 0, "PorcFlexible", "No")                 \
  X(BUSCAPRILIQ, TextUpTo, 4, "BuscaPriLiq", "No")            \
  X(TIPCLD, TextUpTo, 1, "TipCld", "No")                      \
  X(NNVPENCOMP, TextUpTo, 4, "NnvPenComp", "No")              \
  X(PAGAMES, TextUpTo, 4, "", "No")                           \
  X(TOPE, Double, 0, "Tope", "No")                            \
  X(PORTOPE, Double, 0, "PorTope", "No")                      \
  X(CPTOVOL, Text, 4, "CptoVol", "No")                        \
  X(OTRABASE, Text, 4, "OtraBase", "Ag")                      \
  X(AGRUPFLEX, Text, 4, "AgrupFLEX", "AG")                    \
  X(PORCFLEX, Text, 4, "PorcFLEX", "AG")                      \
  X(TIPBASE, TextUpTo, 4, "TipBase", "No")                    \
  X(CPTASOEQ, Text, 4, "CptAsoEQ", "No")                      \
  X(TOPDED, Double, 0, "TopDed", "No")                        \
  X(VLRUVT, Double, 0, "", "No")                              \
  X(OTROCPTO, TextUpTo, 4, "OtroCpto", "No")                  \
  X(CTROLDIA31, TextUpTo, 4, "CtrolDia31", "No")              \
  X(RESTADIASVACFEB, TextUpTo, 4, "RestaDiasVacFeb", "No")    \
  X(TOPEINC, Whole, 0, "topeInc", "No")                       \
  X(OTROCPT, Text, 4, "OtroCpt", "No")                        \
  X(TIPOCPT, Text, 1, "TipoCpt", "No")                        \
  X(TIPDED, Text, 5, "TipDed", "No")                          \
  X(TIPOTIEMPO, Text, 5, "TipoTiempo", "No")                  \
  X(AGRUPAUSENCIAS, Text, 20, "AgrupAusencias", "Ag")         \
  X(TPCTLAUS, Text, 5, "TpCtlAus", "Ag")                      \
  X(TIPOCUOTA, Text, 5, "TipoCUOTA", "No")                    \
  X(PROPORCIONAL, Text, 5, "Proporcional", "No")              \
  X(TABLAPORC, Text, 20, "TablaPorc", "No")                   \
  X(FORZAFINMES, Text, 5, "ForzaFinMes", "Ag")                \
  X(LIQFECHAS, Text, 4, "LiqFechas", "No")                    \
  X(AGRUP_CPT_AU, Text, 4, "Agrup_Cpt_AU", "Ag")              \
  X(LIMITAHRS_TNM, Text, 5, "LimitaHrs_Tnm", "No")

// The fields, in the group's order.
enum class Tbc : std::uint8_t {
#define TOBRA_LQ012_ENUM(field, kind, width, variable, key) field,
  TOBRA_LQ012_VARIABLES(TOBRA_LQ012_ENUM)
#undef TOBRA_LQ012_ENUM
};

struct FieldDesc {
  std::string_view field;
  FieldKind kind;
  std::uint8_t width;
  std::string_view variable;
  std::string_view key;  // kind and subkey of the read
};

inline constexpr std::array<FieldDesc, 88> kFields{{
#define TOBRA_LQ012_DESC(field, kind, width, variable, key) \
  {#field, FieldKind::kind, width, variable, key},
    TOBRA_LQ012_VARIABLES(TOBRA_LQ012_DESC)
#undef TOBRA_LQ012_DESC
}};

// The group: cleared (texts blank, numbers 0) when made, at every call of the procedure.
class GRPTBC_Lq012 {
 public:
  // Reads the field's variable for the concept `vars` names, as the field keeps it: a text cut to
  // its width (trailing blanks dropped), a number without scale (a byte keeps the low eight bits,
  // a whole number is truncated). A field without a variable of its own keeps its value.
  void read(Tbc f, const ConceptVariables& vars);
  const std::string& text(Tbc f) const { return text_[index(f)]; }
  // Trimmed and in upper case, as codes are compared.
  std::string code(Tbc f) const;
  bool blank(Tbc f) const;
  double number(Tbc f) const { return number_[index(f)]; }
  void set(Tbc f, std::string_view value);
  void set(Tbc f, double value) { number_[index(f)] = value; }

 private:
  static std::size_t index(Tbc f) { return static_cast<std::size_t>(f); }
  std::array<std::string, kFields.size()> text_{};
  std::array<double, kFields.size()> number_{};
};

}  // namespace tobra::concepts::lq012_detail
