// The declaration table of LQ090's concept-variable group and its reader.
#include "concepts/generic/lq090/concept_group.h"

#include <cmath>

#include "concepts/common/switches.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq090_detail {

namespace {

// Field, variable, width, characters, scale, kind, flag. A variable is named with the case the
// configuration shows; the library matches names without regard to case.
constexpr FieldDecl kFields[] = {
    {"DEBUG", "Debug", Width::Byte, 0, Scale::Plain, VariableKind::Plain, 0},
    {"AGRUP_CPT_AC", "Agrup_Cpt_AC", Width::Fixed, 4, Scale::Plain, VariableKind::Grouping, 1},
    {"N_CON_PER", "N_Con_Per", Width::Byte, 0, Scale::Plain, VariableKind::Plain, 0},
    {"PORCENTAJE", "Porcentaje", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"OPERACION", "Operacion", Width::Fixed, 1, Scale::Plain, VariableKind::Plain, 0},
    {"TPBASE", "TpBase", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"VLRINFORMADO", "VlrInformado", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"RESPETARNVN", "RespetarNVN", Width::Fixed, 1, Scale::Plain, VariableKind::Plain, 0},
    {"AGRUPPAGA", "AgrupPaga", Width::Fixed, 4, Scale::Plain, VariableKind::Grouping, 0},
    {"TPFACTOR", "TpFactor", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"AGRUPDISTRIBUIR", "AgrupDistribuir", Width::Fixed, 4, Scale::Plain, VariableKind::Grouping, 0},
    {"RESTVAC", "RestVac", Width::Fixed, 1, Scale::Plain, VariableKind::Plain, 0},
    {"OTROCPT", "OtroCpt", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"TIPOCPT", "TipoCpt", Width::Fixed, 1, Scale::Plain, VariableKind::Plain, 0},
    {"FACTORINV", "FactorInv", Width::Double, 0, Scale::Hundredths, VariableKind::Plain, 0},
    {"NPAG", "Npag", Width::Fixed, 1, Scale::Plain, VariableKind::Plain, 0},
    {"AGRUPPAGADIV", "AgrupPagaDiv", Width::Fixed, 4, Scale::Plain, VariableKind::Grouping, 0},
    {"TABLAIMPTO", "TablaImpto", Width::Fixed, 12, Scale::Plain, VariableKind::Plain, 0},
    {"VLR_2", "", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"HRSDIV", "HrsDiv", Width::Double, 0, Scale::Hundredths, VariableKind::Plain, 0},
    {"DIASLAB", "DiasLab", Width::Fixed, 12, Scale::Plain, VariableKind::Plain, 0},
    {"NDIASLAB", "NDiasLab", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"TOPEMIN", "TopeMin", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"NPAGCPTO", "NPagCptO", Width::Fixed, 1, Scale::Plain, VariableKind::Plain, 0},
    {"MNJAGRUPEMP", "MnjAgrupEmp", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"AGRUPEMP", "AgrupEmp", Width::Fixed, 20, Scale::Plain, VariableKind::Plain, 0},
    {"TABLAIMP", "TABLAIMP", Width::UpTo, 10, Scale::Plain, VariableKind::Plain, 0},
    {"TPTOPE", "TpTope", Width::UpTo, 4, Scale::Plain, VariableKind::Plain, 0},
    {"REVDTRV", "RevDTRV", Width::UpTo, 4, Scale::Plain, VariableKind::Plain, 0},
    {"INDICE", "INDICE", Width::UpTo, 20, Scale::Plain, VariableKind::Plain, 0},
    {"INDICEDATO", "", Width::UpTo, 80, Scale::Plain, VariableKind::Plain, 0},
    {"INDDATO1", "INDDATO1", Width::UpTo, 20, Scale::Plain, VariableKind::Plain, 0},
    {"INDDATO2", "INDDATO2", Width::UpTo, 20, Scale::Plain, VariableKind::Plain, 0},
    {"INDDATO3", "INDDATO3", Width::UpTo, 20, Scale::Plain, VariableKind::Plain, 0},
    {"DIASLABR", "DiasLabR", Width::Fixed, 12, Scale::Plain, VariableKind::Plain, 0},
    {"FACTORD", "FACTOR", Width::Double, 0, Scale::Hundredths, VariableKind::Plain, 0},
    {"AGRUPHRSPAG", "AgrupHrsPag", Width::UpTo, 11, Scale::Plain, VariableKind::Grouping, 0},
    {"MNJSALINT", "MnjSalInt", Width::Fixed, 1, Scale::Plain, VariableKind::Plain, 0},
    {"SALEXC", "SalExc", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"AGRNVNAJ", "AgrNvnAj", Width::UpTo, 20, Scale::Plain, VariableKind::Plain, 0},
    {"PROCNEG", "ProcNeg", Width::UpTo, 4, Scale::Plain, VariableKind::Plain, 0},
    {"AGRUPNOVEDADES", "AgrupNovedades", Width::Fixed, 4, Scale::Plain, VariableKind::Grouping, 0},
    {"AGRUPDISHEXT", "AgrupDisHEXT", Width::Fixed, 4, Scale::Plain, VariableKind::Grouping, 0},
    {"AGRUPDISORD", "AgrupDisORD", Width::Fixed, 4, Scale::Plain, VariableKind::Grouping, 0},
    {"AGRUPBASICO", "AgrupBasico", Width::Fixed, 4, Scale::Plain, VariableKind::Grouping, 0},
    {"AGRRESTAR", "AgrRestar", Width::UpTo, 20, Scale::Plain, VariableKind::Plain, 0},
    {"CTLMINIMO", "", Width::Fixed, 12, Scale::Plain, VariableKind::Plain, 0},
    {"VLRMINIMO", "", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"CPTOPAGO", "CptoPago", Width::Fixed, 14, Scale::Plain, VariableKind::Plain, 0},
    {"VAREMV", "VarEMV", Width::Fixed, 35, Scale::Plain, VariableKind::Plain, 0},
    {"TOPEANO", "TopeAno", Width::Fixed, 35, Scale::Plain, VariableKind::Plain, 0},
    {"TPCTROL", "TpCtrol", Width::UpTo, 4, Scale::Plain, VariableKind::Plain, 0},
    {"FACT_BASE", "Fact_Base", Width::Double, 0, Scale::Hundredths, VariableKind::Plain, 0},
    {"F_INIACU", "F_IniAcu", Width::Int32, 0, Scale::Plain, VariableKind::Plain, 0},
    {"F_FINACU", "F_FinAcu", Width::Int32, 0, Scale::Plain, VariableKind::Plain, 0},
    {"TOPEHORAS", "TopeHoras", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"CPTASOCIACION", "CptAsociacion", Width::UpTo, 4, Scale::Plain, VariableKind::Plain, 0},
    {"VALORFIJO", "ValorFijo", Width::Double, 0, Scale::Hundredths, VariableKind::Plain, 0},
    {"DIVISOR", "Divisor", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"TIPCLD", "TipCld", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"REDONDEOB", "RedondeoB", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"TIPOSDEDIAS", "TiposDeDias", Width::Fixed, 12, Scale::Plain, VariableKind::Plain, 0},
    {"VALORMIN", "ValorMin", Width::Fixed, 12, Scale::Plain, VariableKind::Plain, 0},
    {"PAGAVACDIA31", "", Width::UpTo, 4, Scale::Plain, VariableKind::Plain, 0},
    {"AGRUP_CPT_BH", "Agrup_Cpt_BH", Width::Fixed, 4, Scale::Plain, VariableKind::Grouping, 0},
    {"OTROCPT2", "OtroCpt2", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"TIPOCPT2", "TipoCpt2", Width::Fixed, 1, Scale::Plain, VariableKind::Plain, 0},
    {"OTROCPT3", "OtroCpt3", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"TIPOCPT3", "TipoCpt3", Width::Fixed, 1, Scale::Plain, VariableKind::Plain, 0},
    {"SUMEHRSPAGANT", "SumeHrsPagant", Width::UpTo, 4, Scale::Plain, VariableKind::Plain, 0},
    {"DISTRIBUIR", "Distribuir", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"TOPEMAX", "TopeMax", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"VLR_1", "Vlr_1", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"AGRUP_CPT_NS", "Agrup_Cpt_NS", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"PORCNS", "PorcNS", Width::Double, 0, Scale::TenThousandths, VariableKind::Plain, 0},
    {"AGRUP_CPT_AN", "Agrup_Cpt_AN", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"AGRUP_CPT_DED", "Agrup_Cpt_DED", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"AGRUP_CPT_BON", "Agrup_Cpt_BON", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"PORCSAL", "PorcSal", Width::Double, 0, Scale::Hundredths, VariableKind::Plain, 0},
    {"PORCDED", "PorcDed", Width::Double, 0, Scale::Hundredths, VariableKind::Plain, 0},
    {"TOPEDED", "", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"TOPESAL", "TopeSal", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"TOPEBON", "TopeBon", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"LIQHRS", "LiqHrs", Width::Fixed, 5, Scale::Plain, VariableKind::Plain, 0},
    {"TP_FECHA", "Tp_Fecha", Width::Fixed, 5, Scale::Plain, VariableKind::Plain, 0},
    {"CPTOPAGOANT", "Agrup_Cpt_Pag", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"HRSFIJO", "HrsFijo", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"VLRFIJO", "VlrFijo", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"CPTDEV", "CptDev", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"TOPE", "Tope", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"HRSLIQ", "HrsLiq", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"CPTOMIN", "Cpt_Min", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"CPTOTRA", "CptoTra", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"AGRUP_CPT_MIN", "Agrup_Cpt_Min", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"AGRUP_CPT_TRA", "Agrup_Cpt_Tra", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"CPT_MIN", "Cpt_Min", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"CPT_PRO1", "Cpt_Pro1", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"CPT_PRO2", "Cpt_Pro2", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"FACTPREST", "FactPrest", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"AGRUP_CPT_PAG", "Agrup_Cpt_Pag", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"AGRUP_CPT_PAGT", "Agrup_Cpt_PagT", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"AGRUP_CPT_PAGM", "Agrup_Cpt_PagM", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"CPTDEVTRA", "CptDevTra", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"CPTDEVMIN", "CptDevMin", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"TIPDIAS", "TipDias", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"TIPO_SAL", "Tipo_Sal", Width::Fixed, 1, Scale::Plain, VariableKind::Plain, 0},
    {"AGRUP_CPT_AH", "Agrup_Cpt_AH", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"AGRUP_CPT_BA", "Agrup_Cpt_BA", Width::Fixed, 4, Scale::Plain, VariableKind::Grouping, 0},
    {"AGRUP_CPT_BSV", "Agrup_Cpt_BsV", Width::Fixed, 4, Scale::Plain, VariableKind::Grouping, 0},
    {"DIASBSV", "DiasBsV", Width::Int32, 0, Scale::Plain, VariableKind::Plain, 0},
    {"FACTOR_BSV", "Factor_Bsv", Width::Double, 0, Scale::TenThousandths, VariableKind::Plain, 0},
    {"TIPPROY", "TipProy", Width::Fixed, 1, Scale::Plain, VariableKind::Plain, 0},
    {"DIASPRY", "DiasPry", Width::Int32, 0, Scale::Plain, VariableKind::Plain, 0},
    {"AGRUP_CPT_PRY", "Agrup_Cpt_Pry", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"EXT_AGRUP", "Ext_Agrup", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"EXT_APLIC", "Ext_APlic", Width::Fixed, 1, Scale::Plain, VariableKind::Plain, 0},
    {"EXTF_FIN", "ExtF_fin", Width::Int32, 0, Scale::Plain, VariableKind::Plain, 0},
    {"EXT_DIAS", "Ext_dias", Width::Int32, 0, Scale::Plain, VariableKind::Plain, 0},
    {"EXT_FTE", "Ext_Fte", Width::Fixed, 1, Scale::Plain, VariableKind::Plain, 0},
    {"EXT_DIV", "Ext_Div", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"CALENDARIO", "Calendario", Width::Fixed, 1, Scale::Plain, VariableKind::Plain, 0},
    {"DIASMENOS", "DiasMenos", Width::Int32, 0, Scale::Plain, VariableKind::Plain, 0},
    {"TIPDMENOS", "TipDMenos", Width::Fixed, 1, Scale::Plain, VariableKind::Plain, 0},
    {"TIPO_PROM", "Tipo_Prom", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"POR_EXCESO", "Por_Exceso", Width::Double, 0, Scale::TenThousandths, VariableKind::Plain, 0},
    {"CLASESAL", "ClaseSal", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"VLRSUB", "VlrSub", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"VAR_TOPSUB", "Var_TopSub", Width::Byte, 0, Scale::Plain, VariableKind::Plain, 0},
    {"APLICFACTJOR", "AplicFactJor", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"DIAS_ACU", "Dias_Acu", Width::Int32, 0, Scale::Plain, VariableKind::Plain, 0},
    {"TIPAU", "TipAU", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"FI_AU", "FI_AU", Width::Int32, 0, Scale::Plain, VariableKind::Plain, 0},
    {"FF_AU", "FF_AU", Width::Int32, 0, Scale::Plain, VariableKind::Plain, 0},
    {"AGRUP_CPT_AU", "Agrup_Cpt_AU", Width::Fixed, 4, Scale::Plain, VariableKind::Grouping, 0},
    {"CPTONOGRAV", "CptoNoGrav", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"TIPSALARIO", "TipSalario", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"VLRUVT", "", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"VAREMV2", "VarEMV2", Width::Fixed, 35, Scale::Plain, VariableKind::Plain, 0},
    {"TABLAIMP2", "", Width::UpTo, 10, Scale::Plain, VariableKind::Plain, 0},
    {"BUSCARTAG", "", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"DIAS_ANTG", "Dias_Antg", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"TABLAANTG", "TablaAntg", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"PAG31", "Pag31", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"TIPVAR", "TipVar", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"CODIGOIND", "", Width::Fixed, 20, Scale::Plain, VariableKind::Plain, 0},
    {"NROVARTIM", "NroVarTim", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"CTROLHRSMES", "CtrolHrsMes", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"HRSPROP", "HrsProp", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"AGRUPVLRPAG", "AgrupVlrPag", Width::UpTo, 11, Scale::Plain, VariableKind::Plain, 0},
    {"AGRUPHRSDED", "AgrupHrsDed", Width::UpTo, 11, Scale::Plain, VariableKind::Plain, 0},
    {"PAGOMES", "PagoMes", Width::UpTo, 4, Scale::Plain, VariableKind::Plain, 0},
    {"FINMES", "FinMes", Width::UpTo, 4, Scale::Plain, VariableKind::Plain, 0},
    {"N_VAR_SYS", "N_Var_Sys", Width::Byte, 0, Scale::Plain, VariableKind::Plain, 0},
    {"N_PAG_SUB", "N_Pag_Sub", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"PAGARSUB", "PagarSub", Width::Fixed, 4, Scale::Plain, VariableKind::Grouping, 0},
    {"TABLAINT", "", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"TIPACU", "TipAcu", Width::Fixed, 5, Scale::Plain, VariableKind::Plain, 0},
    {"ASOCIACION2", "Asociacion2", Width::UpTo, 4, Scale::Plain, VariableKind::Plain, 0},
    {"CPTASOCIACION2", "CptAsociacion2", Width::UpTo, 4, Scale::Plain, VariableKind::Plain, 0},
    {"VACIBC", "VacIbc", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"AGRUP_CPT_VAC", "Agrup_Cpt_Vac", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"SERVICIOIBC", "ServicioIbc", Width::Fixed, 20, Scale::Plain, VariableKind::Plain, 0},
    {"TOPEMES", "TopeMes", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"TP_PRIM", "Tp_Prim", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"REVPOROFI", "RevPorOfi", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"OTROPORCENTAJE", "OtroPorcentaje", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"RESTRELSIN", "RestRelSin", Width::Fixed, 100, Scale::Plain, VariableKind::Plain, 0},
    {"VAREMPPORC", "VarEmpPorc", Width::Fixed, 12, Scale::Plain, VariableKind::Plain, 0},
    {"EMPPORC", "", Width::Double, 0, Scale::Plain, VariableKind::Plain, 0},
    {"AGRUPEMPC", "AgrupEmpC", Width::Fixed, 4, Scale::Plain, VariableKind::Plain, 0},
    {"RESTUBICACION", "RestUbicacion", Width::Fixed, 100, Scale::Plain, VariableKind::Plain, 0},
    {"UBICACIONESREST", "", Width::Fixed, 254, Scale::Plain, VariableKind::Plain, 0},
    {"RESTOFICIO", "RestOficio", Width::Fixed, 100, Scale::Plain, VariableKind::Plain, 0},
    {"OFICIOSREST", "", Width::Fixed, 254, Scale::Plain, VariableKind::Plain, 0},};

// The count is checked here, the order is not: a row belongs to a field only by its position, so
// the rows must follow the enumerators of F one for one. A new field goes into the enumeration and
// into this table at the same place. Two swapped rows would still compile, and each field would
// then be read from the other's variable with the other's width and scale.
static_assert(sizeof(kFields) / sizeof(kFields[0]) == kFieldCount,
              "one declaration per field of the group");

// Turns a scale into the number that store divides by, so a figure written without a decimal point
// gets its decimals back: "4000" read at TenThousandths is 4000 / 10000 = 0.4. The switch has no
// default, which lets a compiler that warns about unhandled enumerators point here when a scale is
// added.
double divisorOf(Scale scale) {
  switch (scale) {
    case Scale::Plain: return 1;
    case Scale::Hundredths: return 100;
    case Scale::TenThousandths: return 10000;
    case Scale::Millionths: return 1000000;
    case Scale::HundredMillionths: return 100000000;
  }
  // Reached only by a value that is none of the enumerators. Dividing by 1 leaves the number as
  // written.
  return 1;
}

}  // namespace

// The enumerator's value is the row number, so this is a plain array access without a bounds
// check. F::kCount is a count, not a field, and must not be passed. The reference points into a
// constant table that lives as long as the program, so callers may keep it.
const FieldDecl& declaration(F f) { return kFields[static_cast<std::size_t>(f)]; }

// Text and number fields are emptied in different ways. A text is only marked as not yet shaped
// and its string keeps the old characters, which text() replaces before anyone sees them. A
// reference obtained from text() before the clear still shows those old characters until the field
// is next read or written, so it should be fetched again.
void GRPTBC::clear() {
  shaped_.reset();
  // Numbers have no bit that says whether they were set, and number() returns the stored value
  // unchecked. They must therefore really be zeroed, or a field not read in this call would show
  // the value of the previous one.
  number_.fill(0);
}

// Called by text() when the field's bit is not set. It is const because text() is, and it can
// write because text_ and shaped_ are mutable. A const read of the group can therefore change it,
// so one group must not be read from two threads at once without a lock.
void GRPTBC::shape(std::size_t i) const {
  // A fixed text must have its full length even when nothing was read: FACTPREST, declared with 4
  // characters, becomes four blanks, the same form a padded empty value has. The other widths,
  // number fields included, become an empty string.
  if (kFields[i].width == Width::Fixed)
    text_[i].assign(kFields[i].size, ' ');
  else
    text_[i].clear();
  // From here on text() returns the string as it stands. Without the bit, the next text() would
  // blank the field again.
  shaped_.set(i);
}

// Takes everything from the field's row and passes it on to the overload with a scale, so that the
// variable is looked up and converted in one place.
void GRPTBC::read(F f) {
  const FieldDecl& d = declaration(f);
  // The test is for an empty name, not a null one, so a row without a variable must carry "" in
  // the table. Such a field, VLRMINIMO for example, keeps what setNumber or setText last gave it,
  // or its blank or 0 after clear().
  if (d.variable[0] == '\0') return;
  read(f, d.variable, d.scale);
}

// The scale belongs to the field that receives the value, not to the variable. A variable read
// into a second field is divided as that field declares, unless the caller passes a scale.
void GRPTBC::read(F f, std::string_view variable) { read(f, variable, declaration(f).scale); }

// The type of the third argument selects the overload: a Scale replaces the declared scale, a
// VariableKind the declared kind. Both are scoped enumerations, so neither converts to the other
// by accident.
void GRPTBC::read(F f, std::string_view variable, Scale scale) {
  const FieldDecl& d = declaration(f);
  // The reader object exists for this one read. The group keeps none between reads, only the
  // resulting values.
  const ConceptVariables vars;
  // Kind and flag come from the row of the receiving field even when another variable is named.
  // AGRUP_CPT_AC is the one row whose flag is 1.
  store(f, vars.asRead(variable, d.kind, d.flag), scale);
}

// Replaces only the kind; flag and scale stay as declared. BUSCAR_DIFIBC reads PORCNS this way as
// a grouping, and "4000" still becomes 0.4 because the row says TenThousandths.
void GRPTBC::read(F f, std::string_view variable, VariableKind kind) {
  const FieldDecl& d = declaration(f);
  const ConceptVariables vars;
  store(f, vars.asRead(variable, kind, d.flag), d.scale);
}

// The common end of every read. It overwrites the field whatever it held, so a substitute such as
// the 30 given to VLR_1 must be set after the read, and set again after each further read of that
// field.
void GRPTBC::store(F f, const std::string& value, Scale scale) {
  const FieldDecl& d = declaration(f);
  switch (d.width) {
    case Width::Fixed:
    case Width::UpTo:
      // The scale has no meaning for a text and is ignored; characters such as "0100" are kept as
      // they come.
      setText(f, value);
      return;
    case Width::Double:
      // A double keeps its fraction: "2550" at Hundredths is stored as 25.5.
      number_[index(f)] = rt::finiteOrZero(rt::decDiv(rt::toNumber(value), divisorOf(scale)));
      return;
    case Width::Int32:
    case Width::Byte:
      // The division comes before the cut to a whole number, which setNumber makes. At Hundredths
      // "250" would give 2.5 and then 2. The integer and byte rows of the table are all Plain, so
      // the divisor differs from 1 only when a caller passes a scale.
      setNumber(f, rt::decDiv(rt::toNumber(value), divisorOf(scale)));
      return;
  }
}

// Needed to compare a fixed text with a short literal. FACTPREST holding S is the four characters
// "S   ", so text() == "S" is false while the trimmed value matches, as base_BNS relies on.
std::string GRPTBC::trimmed(F f) const { return rt::trim(text(f)); }

// For switches whose letter case should not matter.
std::string GRPTBC::code(F f) const { return switchCode(text(f)); }

// An unset fixed text is a run of blanks, not an empty string, so empty() on text() would answer
// false for it. This test covers both forms, and also a field that was never read.
bool GRPTBC::blank(F f) const { return rt::isBlank(text(f)); }

// For text fields only, since a number field declares a size of 0. The string is replaced in
// place, so a reference from text() sees the new value. base_BNS keeps such references to two
// groupings while it reads other fields, which works because each field has its own string.
void GRPTBC::setText(F f, std::string_view value) {
  const FieldDecl& d = declaration(f);
  // The same value is held differently by width: "S" becomes "S   " in FACTPREST (fixed, 4) and
  // stays "S" in FINMES (up to 4).
  text_[index(f)] = d.width == Width::Fixed ? rt::pad(value, d.size) : rt::cut(value, d.size);
  // Without this bit the next text() would take the field as unset and replace the value just
  // written by blanks.
  shaped_.set(index(f));
}

// Takes the final value and applies no scale. The substitute for PORCNS is therefore given as 0.4,
// not as the 4000 its variable would carry; 4000 here would make the cap 4000 times the total.
void GRPTBC::setNumber(F f, double value) {
  const FieldDecl& d = declaration(f);
  const double whole = rt::truncWhole(value);
  switch (d.width) {
    case Width::Int32:
      // The fraction is dropped, not rounded: 7.9 becomes 7. The result stays in the shared array
      // of doubles, which represents every 32-bit integer exactly, and whole() casts it back.
      number_[index(f)] = whole;
      return;
    case Width::Byte:
      // Wraps instead of limiting: 300 is stored as 300 - 256 = 44, and -1 as 255. The step
      // through a 64-bit integer is needed because converting a double outside 0 to 255 directly
      // to a byte is undefined in C++.
      number_[index(f)] = static_cast<double>(static_cast<std::uint8_t>(
          static_cast<std::int64_t>(whole) & 0xFF));
      return;
    default:
      // Uses the value as given, not the whole part computed above, so a double field keeps its
      // decimals.
      number_[index(f)] = rt::finiteOrZero(value);
      return;
  }
}

}  // namespace tobra::concepts::lq090_detail
