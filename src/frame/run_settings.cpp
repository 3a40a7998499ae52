/*
 * Keeps the run's settings as one table and loads them through veks::LEERVSV, which is given each
 * key with its description, type and fallback. Every entry carries its own store function, so
 * readRunSettings needs no knowledge of the target: it passes the text on, and the entry converts
 * it and puts it in the run context or in the LIQ, GLO or MOD globals. Entries are picked by
 * number, which lets a caller load them in ranges. rereadDebug stands apart: it reads one key
 * again and returns the value without storing it.
 */
#include "frame/run_settings.h"

#include "platform/runtime/numbers.h"
#include "platform/veks/settings.h"

namespace tobra::frame {

namespace {

std::int32_t asInt(const std::string& v) { return rt::toInt(v); }
// The two debug switches keep the low byte of the integer only.
std::uint8_t lowByte(const std::string& v) {
  // The mask works on the unsigned bit pattern, so a negative number is cut like any other: 257
  // leaves 1, -1 leaves 255, and 256 leaves 0, which turns the switch off.
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(rt::toInt(v)) & 0xFFu);
}

// Builds the store function of an entry whose target takes the text as read. The field expression
// is expanded inside the lambda, so it can name `c` for a run-context target; the GLO, LIQ and MOD
// targets do not use it, hence the cast to void.
#define SET(field) [](RunContext& c, const std::string& v) { (void)c; field = v; }
// The macro chosen for an entry decides the conversion, not its type word: entries 53 and 54 are
// declared alphanumeric and still end up as integers through this one.
#define SET_INT(field) [](RunContext& c, const std::string& v) { (void)c; field = asInt(v); }

// These type words are only handed to LEERVSV; nothing in the table or in its reading branches on
// them.
const char* A = "Alfanumerica";
const char* N = "Numerica";

}  // namespace

// Each row gives number, key, type, description, fallback and store function. The number is what
// callers select by and what readRunSettings tests for the key that varies by payroll, so
// renumbering a row changes which call loads it.
const std::vector<RunSetting>& runSettings() {
  // Built once, on the first call, and shared by every later one, so the reference handed back
  // stays valid and the rows must hold nothing that belongs to a single run.
  static const std::vector<RunSetting> table{
      {1, "Liq:DebugTime", N, "Debug para ver tiempos en liquidacion Periodica ", "0",
       [](RunContext&, const std::string& v) { LIQ.DEBUGTIME = lowByte(v); }},
      {2, "Lqe:CtlAntg", A, "Controlar fecha de Antiguedad", "N", SET(c.LOC.CTLANTG)},
      {3, "Lqe:Normal", A, "Permitir hacer liq normal", "N", SET(c.LOC.LQE_NORMAL)},
      {4, "LiqNormal", A, "Hacer liquidacion normal para valores reportados", "S", SET(c.LOC.LIQNORMAL)},
      {5, "lqd:SoloLqd", A, "Controlar novedades de envio definitivas", "S", SET(c.LOC.SOLOLQD)},
      {6, "liq:CtlVcmtCtr", A, "Control de Vencimiento de Contratos", "N", SET(c.LOC.CTLVCMTCTR)},
      {7, "liq:MnjAlias", A, "Manejo de Alias", "", SET(c.LOC.MNJALIAS)},
      {8, "Tntsi:RotaDias", A, "Rotacion de Dias", "", SET(c.LOC.ROTADIAS)},
      {9, "liq:CargaAcu", A, "Cargar Acumulados", "S", SET(c.LOC.CARGAACU)},
      {10, "liq:CargaDNH", A, "Cargar Dias No Habiles", "S", SET(c.LOC.CARGADNH)},
      {11, "PIRU:CargaCVR", A, "Carga el CVR en la ventana", "S", SET(c.LOC.CARGACVR)},
      {12, "liq:CtlFNvn", A, "Control de Fechas de Novedades Si-S,No-N", "N", SET(c.LOC.CTLFNVN)},
      {13, "Liq:CtlJorn", A, "Control de Jornadas laborales", "N", SET(c.LOC.CTLJORN)},
      {14, "Liq:Debug", N, "Visualizador O_LQD", "0",
       [](RunContext& c, const std::string& v) { c.LOC.DEBUG = lowByte(v); }},
      {15, "Liq:Anticipos", A, "Nomina con generacion de Anticipos", "", SET(c.LOC.MNJANTICIPO)},
      {16, "Liq:MnjPromarit", A, "Nomina con Manejo Promedio Aritmetico", "", SET(c.LOC.PROMARTIMET)},
      {17, "VAC:DIA31", A, "Manejo dia 31 1-Nose cuenta y no se paga 3-Se cuenta y NOse paga", "",
       SET(GLO.VAC31)},
      {18, "Liq:VerificaVac", A, "Verifica Vacaciones por pagos anticipados ", "", SET(MOD.VERIFICAVAC)},
      {19, "liq:DiasVcmtCtr", N, "Dias para Control de Vencimiento de Contratos", "0",
       SET_INT(c.LOC.DIASVCMTCTR)},
      {20, "liq:CtlVcmtCtrAnt", A, "Control de Vencimiento de Contratos Anteriores", "N",
       SET(c.LOC.CTLVCMTCTRANT)},
      {21, "liq:CPagPerVAC", A, "Condicionador Pago Periodo Vacaciones", "N", SET(MOD.CPAGPERVAC)},
      {22, "liq:CtrolRet", A, "Control de Retirados sin LQE", "N", SET(c.LOC.CTROLRET)},
      {23, "Lqe:EnvioDistr", A, "Envios para Distribucion de Liquidaciones Defintivas", "",
       SET(c.LOC.ENVIOLQE)},
      {24, "Liq:SaldoRojo", A, "Manejar Saldo en Rojo", "", SET(c.LOC.SALDOROJO)},
      {25, "Liq:distribuirhsl", A, "Distrubuir por el hsl nuvalcor", "", SET(c.LOC.DISTRIBUIRHSL)},
      {26, "liq:CPagPerAdc", A, "Condicionador Pago Periodo Adicional", "N", SET(c.LOC.CPAGPERADC)},
      {27, "liq:CPagPerNorm", A, "Condicionador Pago Periodo Normal", "N", SET(c.LOC.CPAGPERNOR)},
      {28, "Liq:RevDTRV", A, "Revisa cambio en el DTRV", "N", SET(c.LOC.REVDRTV)},
      {29, "Liq:EstrucDTRV", A, "Estructura par Revisa cambios en el DTRV", "", SET(c.LOC.ESTRUCDTRV)},
      {30, "Liq:Redondeo", A, "Reondeo por Defecto en la liquidacion ", "", SET(c.LOC.REDONDEO)},
      {31, "Liq:DescMin", A, "Tipo de Descuento minimo P - Promedio Neto ", "N", SET(c.LOC.DESCMIN)},
      {32, "Liq:OrigBasPen", A, "Manejar basico pendiente de la nomina ", "N", SET(c.LOC.ORIGBASPEN)},
      {33, "Liq:F_LIQNVN", A, "Fecha liquidacion = fecha novedad", "N", SET(c.LOC.F_LIQNVN)},
      {34, "Liq:AfectaNVN", A, "Novedades Afecta la horas del NVN", "N", SET(c.LOC.AFECTANVN)},
      {35, "TNLG:limiteRetiro", N, "Dias Limites para Retiro para Provisiones/Parafiscales ", "90",
       SET_INT(c.LOC.LIMITERETIRO)},
      {36, "Liq:ValidaCpTSS", A, "Politica Para Validar Conceptos de Segurudad Social", "LQ67S",
       SET(c.LOC.VALIDACPTSS)},
      {37, "Tnnv:Remision", A, "REMISION Para permitir Liquidar Retirados POR propinas ", "ADC_QUIRAN",
       SET(c.LOC.TNNV_REMISION)},
      {38, "Prs:AgrupEMPMD", A, "Agrupacion de Conceptos para salarios tipo D", "",
       SET(c.LOC.PRS_AGRUPEMPMD)},
      {39, "Prs:AgrupEMPMM", A, "Agrupacion de Conceptos para salarios tipo M", "",
       SET(c.LOC.PRS_AGRUPEMPMM)},
      {40, "Liq:RestInc", A, "Restricción de Incapacitados ", "N", SET(LIQ.RESTINC)},
      {41, "EmpXCont", A, "Empleado por Contrato", "N", SET(c.LOC.EMPXCONTR)},
      {42, "Liq:ManDescMin", A, "Maneja descuento minimo", "", SET(c.LOC.MANDESCMIN)},
      {43, "DEST:EnvioProc", A, "Envio a Procesar", "", SET(c.LOC.ENVIOPRO)},
      {44, "Liq:FecTiempo", A, "Liquida Domingos fecha tiempos", "N", SET(c.LOC.FECTIEMPO)},
      {45, "Liq:CicloxEstado", A, "Liquida MEPLEADOS en 2 ciclos separado Activos y Rerirados ", "S",
       SET(LIQ.CICLOXESTADO)},
      {46, "Liq:CajaCFF", A, "Liquida TABAJADORES  en CAJA DE COMPENSACION ", "N", SET(LIQ.CAJACFF)},
      {47, "Nvn:CtrlEnvioLQE", A, "Controlar Envio de Liquidaciones Defintivas para Ret 2", "",
       SET(c.LOC.NVN_CTRLENVIOLQE)},
      {48, "Liq:CargarAPE", A, "Cargar ausencia en memoria", "N", SET(LIQ.CARGARAPE)},
      {49, "Liq:CargarINE", A, "Cargar Incapacidad en memoria", "N", SET(LIQ.CARGARINE)},
      {50, "Liq:CargarVAC", A, "Cargar Vacacones en memoria", "N", SET(LIQ.CARGARVAC)},
      {51, "Sys:FormatFecha", A, "Formato Fecha Mssql=@D12 Oracle=@D10", "@D12", SET(c.LOC.FORMATF)},
      {52, "LIQ:PrdVRSinNVN", A, "Liquida Periodo Valores Rep sin NVN", "N", SET(LIQ.PRDVRSINNVN)},
      {53, "LIQ:TOPEHEDIA", A, "Tope HE por Dia", "0", SET_INT(LIQ.TOPEHEDIA)},
      {54, "LIQ:TOPEHEPRD", A, "Tope HE por Periodo", "0", SET_INT(LIQ.TOPEHEPRD)},
      {55, "LIQ:CARGARAXE", A, "Carga Auxilios", "N", SET(LIQ.CARGARAXE)},
      {56, "LIQ:FactorJornada", A, "Verificar para el calculo del salario por hora de jornada parcial ",
       "S", SET(LIQ.FACTORJORNADA)},
      {57, "Liq:AnticipaAus", A, "Anticipa Ausencia", "N", SET(LIQ.ANTICIPAAUS)},
      // Read without a default so that an unset key can be told from one set to 8: unset, a
      // part-time employee's day has the payroll type's hours (the route), not 8 hours. On a
      // payroll type of 220 hours a month the day of 8 hours made a half-timer's hourly salary
      // 1/240 of the full-time salary (his 110 hours paid 1,375,000 of the 1,500,000 due on
      // 3,000,000) and his transport subsidy 8/220 of the month a day (271,740 a month, above
      // the legal 249,095).
      {58, "Sys:TNMHrs_JOR", N, "Horas por Dia para Jornada parcial", "",
       [](RunContext& c, const std::string& v) {
         // Tested on the text before it becomes a number: an unset key arrives as the empty
         // fallback and raises the flag, while a stored "8" clears it and gives 8 hours. A key
         // holding only blanks counts as unset too.
         c.LOC.TNMHRS_JOR_FROM_TYPE = rt::isBlank(v);
         c.LOC.SYS_TNMHRS_JOR = rt::toNumber(v);
       }},
      {59, "Liq:CtrolVacDin", A, "Ctrol Vacaciones en dinero", "N", SET(LIQ.CTROLVACDIN)},
      {60, "Liq:N_Con_Per", A, "Condicionador del Periodo Para Inhibir cambio de Politica ", "",
       SET_INT(LIQ.N_CON_PER)},
  };
  return table;
}

#undef SET
#undef SET_INT

// Loads the entries numbered `first` to `last`, both included, in table order; 14 to 14 loads the
// debug switch alone, and a `first` above `last` loads nothing. Entries outside the range are
// neither read nor stored, so their targets keep what they held.
void readRunSettings(RunContext& ctx, int first, int last) {
  for (const RunSetting& s : runSettings()) {
    if (s.number < first || s.number > last) continue;
    // A copy, because entry 46 extends it: with payroll type "Q" and class "01" the key read is
    // "Liq:CajaCFFQ01". Both globals must therefore be set before a range that includes 46 is
    // loaded, or the setting of another payroll is read.
    std::string key = s.key;
    // The compensation-fund switch is configured per payroll type and class.
    if (s.number == 46) key += GLO.TIPO_NOM.trim() + GLO.CLASE_NOM.trim();
    // The store runs for a fallback as well as for a configured value, so loading a range again
    // overwrites whatever its targets held in the meantime.
    s.store(ctx, veks::LEERVSV(key, 0, s.description, s.type, s.fallback, "", ""));
  }
}

// Reads the key of entry 14 with the same description, type, fallback and low-byte cut, so a
// change to that entry has to be repeated here. The caller must put the result in LOC.DEBUG itself
// for it to take effect.
std::uint8_t rereadDebug() {
  // Static so that the key object is built on the first call only and not again for each employee.
  static const veks::SettingKey kDebug("Liq:Debug");  // read for every employee
  return lowByte(veks::LEERVSV(kDebug, 0, "Visualizador O_LQD", "Numerica", "0", "", ""));
}

}  // namespace tobra::frame
