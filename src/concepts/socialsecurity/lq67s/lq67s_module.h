// LQ67S, the employee's social-security contribution: the procedure's class, shared by the files
// of its folder (internal to the procedure; the exported entry point is lq67s.h).
//
//   lq67s.cpp          the procedure's run flow: reported and carried-in values, the calculation,
//                      the detail row, the posting, the refund check and the restores
//   calculation.cpp    the first half of the calculation (LIQUIDAR): the concept variables, the
//                      exclusions, the rate table and the base of the current period
//   month_base.cpp     its second half: the month's earlier base and contributions, the month's
//                      vacations, the total base, the period without a base, the integral salary
//                      and the hand-over to the second stage
//   gates.cpp          the enrolment (MATRICULA), the period gate (VERCONDICIONADOR) and
//                      the rate table by hiring date (VERANTIG_)
//   earlier_bases.cpp  the absences at the previous contribution base (BASEAUSENTISMO_IBC) and
//                      the month queue (CARGAR_QMES), the month sum of a grouping (BUSCAR_BASE),
//                      the month's earlier base (BUSCARBASE_ANT) and subsistence-fund payments
//                      (VERPAGOSANTSUBS)
//   second_stage.cpp   the second stage of the base (CONTINUA_2_LIQ): the day counts of the
//                      month, the vacation days paid earlier, the projection, the added parts and
//                      the hand-off to the caps step; and the next month's vacation days
//                      (VERIFICAVACMESSGT)
//   non_salary.cpp     the month sum of a grouping, the non-salary pay above its exempt share
//                      (BASENOSALAR), the meal tickets (TIKETS) and the integral-salary part
//                      (BASE_NSALINT, AGRUPA_INT)
//   projections.cpp    the projections (PROYECTA_HEON, PROYECTA_BASICO_FALT with FACTOR_PREST),
//                      the hire-in-month test (CONTROL_ING), the hire-date control (CTLINGRESO),
//                      the days of the base hours (TOMAHRSBASEMLQ) and February (MANEJOFEBRERO)
//   other_base.cpp     the uncapped part (BASESINTOPE) and the other base (OTRABASE,
//                      BUSCAR_OTRABASE, APLICAFACTOR_OTRABASE)
//   caps_rates.cpp     the caps and rates (REVISA_TOPE): the rate from the rate table
//                      (POR_TABLAIMPUESTOS, OTRATABLA, CONVERTIR_VSY_MOND) or the enrolment
//                      (POR_ESEAPORTE), the base to liquidate (BASEAPLICAR), the value and its
//                      split into the pension-fund sub-accounts
//   cap.cpp            the cap of the base (VALIDA_TOPE, VERTOPEMAX with VALIDATOPEMP,
//                      VAREMPLEADO, VETOPEOTRAMONEDA, VERSIPROYECTATOPE, BUSBASPROY)
//   minimum_funds.cpp  the minimum base (CONTROLMINIMO), the sub-accounts (FNDCUENTA), the
//                      separate postings (REPARTEMINIMO, VERSIAPLICASUBSITENCIA, ASUMEPORC) and
//                      the vacations begun before the change date (RUTINA_SAVETO)
//   distribution.cpp   the split of the base by month (DISTRIBUYE_QMES) and the refund check
//                      (REVISA_DEV)
//   detail_posting.cpp the detail row (CREAR_MEFT) and the posting (MVTLIQ)
//   month_vacations.cpp  the month's vacations by method (BUSCARVACMES, TOMARVACMES, POR_PER,
//                      VALORICEDIASVAC, VACACIONALPROM, PAGVACMES)
//   date_vector.cpp    the date vector (CERARVECTOR, CREARVECTORFECHAS, VERIFICADIA31,
//                      CONTAR_VFEC, CUENTEFEBREROPORVACACIONES, FEBRERO)
//   vacation_hours.cpp the days from the liquidated hours (TOMAHRSMLQ) and at the previous
//                      month's base (BUSCARIBCAMA_ANTERIOR)
//   vacation_spells.cpp  the spells of the vector (MOVER_VAC_VECT, REVSALANT, CARGAR_CPR,
//                      DIASSIG)
//   pay_period_vacations.cpp  at the pay period's variable pay (TOMARVACMESA, BASE_VAC,
//                      BASE_VAC_CALCULE)
//   previous_base.cpp  the previous month's contribution base of a vacation spell
//                      (CALCULAIBC, CREA_QIBC, CREA_IBC, TOPE_IBC, RECOMPONERDIAS, CREA_QVAC1,
//                      GRABA_QVAC1), also the month's estimate of the split by month
//   next_month.cpp     the follow-ups of the posting: next month's vacation contribution
//                      (VERIFICATOPEPORVAC, TOPEDEADO, VERIFICATOPEVAC, APORTESMESSGTE), its
//                      reversal on the return (REGRESOVAC) and the refund of last month's
//                      over-deduction against the self-settlement (VERIFIQUEAMA)
//   later_steps.cpp    the tests' scoped observer of the caps step
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "concepts/common/alias_bases.h"
#include "concepts/common/concept_variables.h"
#include "concepts/common/employee_vacations.h"
#include "concepts/common/integral_salary.h"
#include "concepts/common/kept_records.h"
#include "concepts/common/posting_step.h"
#include "concepts/common/switches.h"
#include "platform/data/globals.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/vacation.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/variable_blocks.h"

namespace tobra::concepts::lq67s_detail {

using rt::Day;
using rt::FText;
using rt::Text;

// A switch or code as the rules compare it when they say "trimmed, upper case" (switches.h).
inline std::string code(std::string_view s) { return switchCode(s); }
using concepts::isCode;  // a switch compared with its code without a copy

// A month's label as the procedure's queues key it: YYYYMM, the year in four digits and the
// month in two (previous_base.cpp).
std::string periodLabel(int year, int month);

// The concept variables of LQ67S (its group of TBC: fields, each the variable's name in upper
// case), cleared at every call. A text variable is taken left-aligned into its field's width; a
// field whose variable is not configured stays blank or 0. The second stage of the contribution
// reads its further variables into fields of this group too.
struct GRPTBC_Lq67s {
  // The calculation's first read (in read order).
  std::uint8_t DEBUG = 0;         // "Debug": trace rows of every routine
  Text<1> NPAG;                   // "Npag": "S" the concept is not liquidated
  Text<4> REVSALTIP7;             // "RevSalTip7" ("S" when blank): apply the salary-type-7 rule
  Text<4> PAGSALTIP7;             // "PagSalTip7": "N" or blank excludes salary type 7
  Text<12> TABLAFNDPEN;           // "TablaFndPen": pension-fund rate table
  Text<4> PAGAVACDIA31;           // "PagaVacDia31": day-31 rule of the month's vacations
  Text<5> COMING;                 // "ComIng": day count of a month the employee was hired in
  Text<4> AGRUP_CPT_VC;           // "Agrup_Cpt_VC": the vacation concepts
  Text<4> SUMA1;                  // "Suma1": "S" adds 1 to the total base
  Text<5> PROYSALPRICPR;          // "ProySalPriCPR": "S" drops ST and NS in the first period
  Text<4> MNJFEB;                 // "MnjFeb": February handling
  Text<4> FEBREROENBAS;           // "FebreroenBas": "N" no February days in the vacation count
  Text<4> STAL100;                // "STal100": the uncapped-base step
  Text<4> AGRUP_CPT_VTS;          // "Agrup_cpt_VTS" (kind "Ag")
  Text<4> AGRUP_CPT_BNS;          // "Agrup_Cpt_BNS" (kind "Ag")
  Text<4> AGRUP_CPT_INC;          // "Agrup_cpt_Inc"
  Text<4> AGRAPE;                 // "AgrApeIBC": absences valued at the previous base
  Text<4> AGRUP_CPT_ORD;          // "Agrup_Cpt_ORD" (kind "Ag")
  Text<4> BSCVAC_VECT;            // "BscVac_vect" (kind "Ag")
  Text<4> CONTINUARSINNOM;        // "ContinuarSinNom" (kind "Ag"): "S" goes on without a base
  std::int32_t F_CORTE = 0;       // "F_Corte": cut-off date (a day number)
  double HRSDIACORTE = 0;         // "HrsDiaCorte": hours per day at the cut-off
  Text<4> REDBASE;                // "RedBase": base rounding of the fund and refund steps
  Text<4> AGRUP_CPT_SLN;          // "Agrup_cpt_SLN"
  Text<1> VAC31;                  // "VAC:DIA31" (GLO:VAC31 when blank)
  Text<35> VAREMV;                // "VarEMV": an employee variable that must hold "S"
  Text<5> DATOEMV;                // that variable's datum
  // The exclusions.
  Text<4> PAGALIAS;               // "PagAlias": "N" liquidates an alias only when retired
  Text<20> ESSEPR;                // "EssEpr": entity of the enrolment (blank: employee grouping)
  Text<20> ESSSRV;                // "EssSrv": service of the enrolment (a list with RevVarSer)
  Text<4> REVVARSER;              // "RevVarSer": "S" EssSrv lists services
  Text<1> TPPLT;                  // "TpPlt": "U" any entity
  std::uint8_t N_CON_PER = 0;     // "N_Con_Per": period conditioner
  Text<1> RESTVAC;                // "RestVac": vacation rule of the period gate
  Text<4> FORZVCONPER;            // "ForzVConPer": "S" the vacation rule decides under vacations
  Text<1> RSTDIASVAC;             // "RstDiasVac"
  Text<4> MNJVACMSGTE;            // "MnjVACmsgte": next-month vacation contributions
  Text<4> SINLIQRET;              // "SINLIQRET": "S" excludes a retired enrolment
  Text<4> CTROL31;                // "Ctrol31"
  // The rate table.
  Text<10> TABLASS;               // "TABLASS": rate table instead of the concept's
  Text<12> VAREMP;                // "VarEmp": worker variable of the special pension
  Text<12> VALORVAREMP;           // that worker variable's value as text
  Text<12> VAREMPADIC;            // "VarEmpAdic": worker variable of an additional base
  double VALORADICIBC = 0;        // that additional base
  Text<12> TABLAPENESP;           // "TablaPenEsp": the special pension's rate table
  Text<2> TBL_ADIC;               // "Tbl_Adic": rate table from the hiring date Flimite
  std::int32_t FLIMITE = 0;       // "Flimite": that hiring date (a day number)
  // The current base.
  Text<6> INDVAC;                 // "IndVac": the month's vacations and the no-base rule
  Text<4> PAGVACMES;              // "PagVacMes"
  Text<4> AGRUP_CPT_AC;           // "Agrup_Cpt_AC" (kind "Ag"): contributions already paid
  Text<4> AGRUP_CPT_BA;           // "Agrup_Cpt_BA" (kind "Ag"): the contribution base
  Text<4> SUMDIASVAC;             // "SumDiasVac" (kind "Ag")
  double VLR_1 = 0;               // "Vlr_1": benefit-factor percentage of an integral salary
  Text<4> VAREMPPORF;             // "VarEmpPorF"
  Text<4> SALFIJO;                // "Salfijo": method of the current base
  Text<4> AGRUP_CPT_ST;           // "Agrup_Cpt_ST" (kind "Ag"): pay not subject to the cap
  Text<4> AGRUP_CPT_NS;           // "Agrup_Cpt_NS" (kind "Ag"): non-salary pay
  Text<5> VAL_APE_IBC;            // "Val_APE_IBC": "S" values absences at the previous base
  // The second half of the calculation.
  Text<4> CAMPO_2;                // "Campo_2": concept of a refund
  std::uint8_t N_VAR_SYS = 0;     // "N_Var_Sys": system variable of the cap in minimum wages
  Text<1> PM2PS1;                 // "Pm2Ps1"
  double VLR_2 = 0;               // "Vlr_2": divisor of the contribution percentage
  double DIAS_PROY = 0;           // "Dias_proy": days of the projection
  double TOPEMAX = 0;             // "TopeMax": cap of the base in minimum wages
  Text<1> BUSBASPROY;             // "BusBasProy"
  Text<2> BASEIGPORC;             // "BaseIgPorc"
  Text<2> NOBASEANT;              // "NoBaseAnt": not blank, no earlier base by the regular path
  Text<4> BASESALIN;              // "BaseSalin"
  Text<4> INDFONDO;               // "IndFondo": "S" subsistence fund and last month's refund
  Text<4> CPTSUBST;               // "CptSubst": concept of the subsistence fund
  double PORCSUBST = 0;           // "PorcSubst" / 100
  Text<4> MNJDIASVAC;             // "MnjDiasVac"
  Text<4> MNJFNDCUENTA;           // "MnjFndCuenta"
  Text<4> FACTPRESD25M;           // "FactPresD25M": integral-salary reduction method
  Text<4> TOPEMAXSAL;             // "TopeMaxSal"
  Text<5> BASENS;                 // "BaseNS": "S" the reduced base is also the salary base
  Text<4> DIVTOPE;                // "DivTope" (kind "Ag")
  Text<4> BUSCAMES;               // "BuscaMes": "S" seeks the earlier base anyway
  Text<1> VERDEVOL;               // "VerDevol": a period without a base
  Text<4> AGRUPSUBS;              // "AgrupSubs" (kind "Ag"): subsistence-fund share
  Text<4> CONCEPTOMEFT;           // the concept of the detail row
  // The second stage of the base.
  Text<5> TPPROYECTA;             // "TpProyecta": projection type "B", "BF", "PF" or other
  Text<4> RECALBASLIQ;            // "RecalBasliq": "S" the projected base is also liquidated
  std::uint8_t TOPEOTRAMONEDA = 0;  // "TopeOtraMoneda": cap in another currency (caps step)
  Text<4> TOPEMND_PATRON;         // "TopeMND_PATRON": currency of the cap (caps step)
  Text<4> TOPEMND_PAGO;           // "TopeMND_PAGO": currency of payment (caps step)
  Text<4> CONTROLING;             // "ControlIng": no projection for a hire of the month
  Text<4> CTLINGRESO;             // "CtlIngreso": the hire-date control
  Text<4> VERIBASEFND;            // "VeriBaseFnd": the previous month's part in the rate table
  Text<4> AGRUP_CPT_BH;           // "Agrup_Cpt_BH" (kind "Ag"): hours that give the base days
  Text<5> ADICSAL;                // "AdicSal" (kind "Ag"): other-base mode S, RSV, CF, SF
  Text<4> AGRUPOTRABASE;          // "AgrupOtraBase" (kind "Ag"): the other base's grouping
  // The non-salary pay (kind "Ag").
  Text<4> AGRUP_CPT_TIK;          // "Agrup_Cpt_TIK": the meal tickets
  double TOPETIK = 0;             // "TopeTik": exempt ticket amount
  double PORCNS = 0;              // "PorcNS" / 10000: exempt share of the total pay
  Text<5> TIPPROCNS;              // "TipProcNS": "P", "S" or other ("N" when blank)
  Text<5> NSSINFACPRES;           // "NSSinFacPres": integral salary "I", "T", "S"
  Text<4> TIPBASEINT;             // "TipBaseInt": integral part "H", "D" or by grouping
  Text<4> AGRUP_CPT_NS_INT;       // "Agrup_Cpt_NS_INT": the integral part's grouping
  // The caps and rates.
  Text<20> AGRUPEMPCTLMIN;        // "AgrupEmpCtlMin": selection switch of the minimum control
  Text<4> TIPAGRUPEMP;            // "TipAgrupEmp": "I" include ("I" when blank), "E" exclude
  Text<12> CTLMINIMO;             // "CtlMinimo": "VSY" or "VAR", the source of the minimum
  Text<12> CTLMINNPAG;            // "CtlMinNPag": "S" the minimum control is not run
  double VAREMPPORTAB = 0;        // the per-worker rate of "VarEmpPorF"
  double BASEFIJARST = 0;         // "BaseFijaRst" / 100 (13,000 when 0 or less)
  // The cap (kind "Ag" but "ProyectaTope").
  Text<5> VALIDATOPEMP;           // "ValidaTopEMP": "S" a worker variable reduces the cap
  std::int32_t NROVAREMP = 0;     // "NroVarEMP": that worker variable
  Text<4> PROYECTATOPE;           // "ProyectaTope": prorating of the cap
  // The minimum base.
  double VLRMINIMO = 0;           // the minimum ("VlrMinimo" / 100 under "VAR"), prorated
  Text<4> CTROLMINVAC;            // "CtrolMinVAC": "S" or "C"
  Text<4> CTROLMINPRD;            // "CtrolMinPrd": "S" or "P"; blank the month's last period
  Text<12> CTLMINIMOINGR;         // "CtlMinimoIngr": "S", "J" or "I"
  Text<4> CTROLMINSINFAC;         // "CtrolMinSinFac"
  Text<4> CTROLMINCOM;            // "CtrolMinCom"
  Text<4> CTROLMINPROY;           // "CtrolMinProy" (traced only)
  Text<4> REPARTEMINIMO;          // "ReparteMinimo": "S" the adjustment posted apart
  Text<4> REPARTEMINIMOCPT;       // "ReparteMinimoCPT": its concept
  // The employer share and the vacations begun before the change date.
  Text<12> VAREMPPORC;            // "VarEmpPorc": worker variable of the rate the employer assumes
  Text<4> CPTPORC;                // "CptPorc": concept of the employer share
  Text<4> TIPOPORC;               // "TipoPorc": its entry type (first character)
  double EMPPORC = 0;             // the rate the employer assumes
  double PORCENTANT = 0;          // "PorcentAnt" / 10000
  // The previous month's base and the follow-ups of the posting (previous_base.cpp,
  // next_month.cpp).
  Text<4> CAMBIAFECHAIBC;         // "CambiaFechaIbc": the date whose previous month is used
  Text<4> RECOMPONEDIASVAC;       // "RecomponeDiasVac" (kind "Ag"): "N" no integral gross-up
  Text<4> CPTVACMSGTE;            // "CptVACmsgte": concept of next month's vacation contribution
  Text<4> AGRVACMSGTE;            // "AgrVACmsgte": grouping reversed on the return
  std::uint8_t NCONPERFND = 0;    // "NConPerFnd": period conditioner of the refund
  Text<4> CPTREINTEGRO;           // "CptReintegro": concept of last month's refund
  Text<4> AGRUPREINTEGRO;         // "AgrupReintegro" (kind "Ag"): last month's deductions
};

// VECTLOC and the procedure's locals (LOC:), cleared at every call.
struct LOC_Lq67s {
  Text<10040> FILTRADO;           // statement buffer
  double VVAC = 0, DVAC = 0;      // value and days of the month's vacation
  double TOPEMAXA = 0;
  Text<4> CONCEPTO;
  Text<1> TBCTIPO;
  double W_VLR_LIQ = 0;
  double BASE = 0;
  double CTASOLIDARIDAD = 0, CTASUBSISTENCIA = 0;    // the fund shares
  double PORCSOLIDARIDAD = 0, PORSUBSISTENCIA = 0;   // and their percentages
  std::int32_t DIA31 = 0;
  Text<4> AGRUPA;
  Day FECHA_INI = 0, FECHA_FIN = 0;
  // The procedure frame.
  Text<4> CONCEPTOO;              // the concept code as dispatched
  Text<5> TABLA;                  // the first five characters of the rate table as dispatched
  double VALORLIQ = 0;            // the value liquidated (stored with the detail row)
  // Bases of the detail row.
  double IBCPRD = 0;              // current-period base of the base grouping, before absences
  double IBCACU = 0;              // base liquidated earlier in the month
  double DESANT = 0;              // contributions already deducted in the month
  double LEY1393 = 0;             // base not subject to the cap
  double BASESAL = 0;             // the total contribution base
  double VLRCMPLTOVAC = 0;        // value of the hours completing the month ("RSV")
  double PORCSUBSTORG = 0;        // "PorcSubst" as read
  double VLR_VACANT = 0, VLR_VACANTS = 0, VLR_VACMT = 0;
  double VLR_VACM = 0, DIA_VACM = 0, DIA_VACMT = 0;
  // Absences and vacations at the previous contribution base.
  double VLR_AUSER = 0, DIAS_AUSER = 0, VLR_AUSE = 0, DIA_AUSE = 0, VLR_AUSET = 0, DIA_AUSET = 0;
  double VLR_VAC = 0, DIA_VAC = 0, VLR_BAS = 0, DIA_BAS = 0, BASEQMES = 0, SALARIOMES1 = 0;
  std::int32_t TIPOBASE = 0;      // BUSCAR_BASE: 0 values, 1 hours
  Text<4> AGRUPACION;             // BUSCAR_BASE: the grouping
  Text<6> PERIODO;                // year and month (CARGAR_QMES)
  // Bases, projections and day counts of the second stage.
  double SAL_ANT = 0, DIAS_ANT = 0, DIAS_VACANT = 0, DIAS_VACANTS = 0, VLR_VACMES = 0;
  double DIAS_VACMES = 0, VLR_VACSIG = 0, DIAS_VACSIG = 0, VALOR_VST = 0, IBCPROY = 0;
  double SALPROY = 0, SALPROYSIG = 0, VLR_SAL_SIG = 0, DIAS_SAL_SIG = 0, BASE_TAB = 0;
  double BASE_LIQ = 0, OTRABASE = 0, BASENSAL = 0, BASENSALF = 0, TOPENSAL = 0, BASESALO = 0;
  double BASEREV = 0, SALARIOMES = 0, SALVARIABLE = 0, SALHRSVARIA = 0, IBC = 0;
  double VALOREMPTOP = 0, QLOC_VLR_VAC = 0, QLOC_DIA_VAC = 0;
  std::int32_t DIASMESACT = 0, DIASMESSAL = 0, DIASMESREG = 0;
  // Vacation-spell dates and the vacation's pay period.
  Day F_SAL_R = 0, FSALIDAR = 0, F_REGRESO = 0, F_REG_RO = 0, FSIG = 0, F_SALINI = 0;
  Day FINICPR = 0, FFINCPR = 0, FECHASAL = 0, FECHAREAL = 0;
  Day GLO_FSALREAL = 0, GLO_FSALREALO = 0, GLO_F_SAL_RO = 0, GLO_F_REG_RO = 0;
  std::uint8_t PERIDOANT = 0;
  Text<1> INDPER;
  Text<6> PERIODO1;
  Text<8> PERIODOP;
  Text<4> ANOPRDVAC;
  Text<2> MESPRDVAC, PRDPRDVAC;
  Text<8> ANOMESPEDVAC, ANOMESPEDVAC_L;
  double TNMHRS_DIA = 0;
};

// One spell of the month's vacations (LOCQVAC): the vacation record as read, and what the
// spell walk of the date vector says of it.
struct LOCQVAC_Entry : VAC_Record {
  Text<2> MES;   // month of the spell's last vacation day, as digits
  Text<1> SUMA;  // "1": the spell's days add to the month's base, "0" they do not
  Text<1> PAGO;  // "1": the spell was paid in the run's year and month, "0" in another month
};

// One month of the absences and vacations at the previous contribution base (QMES, in PERIODO
// order).
struct QMES_Entry {
  Text<6> PERIODO;  // year and month, the key
  double BASE = 0;
  double VLR_AUSE = 0, DIA_AUSE = 0;
  double VLR_VAC = 0, DIA_VAC = 0;
  double VLR_BAS = 0, DIA_BAS = 0;
  double SALARIO = 0;
};
// One month's contribution base (QIBC).
struct QIBC_Entry {
  Text<6> PERIODO;
  double IBC = 0;
};
// One vacation month (QVAC1).
struct QVAC1_Entry {
  Text<6> PERIODO;
  double VLR_VAC = 0, DIA_VAC = 0, VLR_VACSUM = 0, DIA_VACSUM = 0;
};

// The locals of a call and the procedure's other records of one call: its queues and its own
// copy of the spell buffer, all blank at every call (kept by the thread with TBC and lent to one
// call at a time, as the locals: building and destroying their texts at every call cost as much
// as the group of variables did).
struct Lq67sCallRecords : LOC_Lq67s {
  rt::Queue<QMES_Entry> QMES;
  rt::Queue<QIBC_Entry> QIBC;
  rt::Queue<QVAC1_Entry> QVAC1;
  rt::Queue<LOCQVAC_Entry> LOCQVAC;  // the month's vacation spells
  // The spell buffer the walk fills and the count reads: the procedure's own copy, so the run's
  // spells queue is left as the driver filled it for the concepts that follow.
  VAC_Record GLOQVAC_spell;
};

// What the calculation hands to the second stage when it reaches it (CONTINUA_2_LIQ). Until the
// second stage is built it keeps this record and adds no contribution.
struct SecondStageHandOver {
  double W_VLR_LIQ = 0;  // the carried-in value less the month's earlier contributions
  double w_Base_T = 0, w_Base_V = 0, w_Vlr = 0, w_Base_STope = 0, w_Base_NSal = 0;
  std::int32_t NEGATIVO = 0, APLICAFACTOR = 0;
  double Fact = 0, ValorSubsAnt = 0, VVac = 0, BASESAL = 0, VLR_AUSER = 0;
  std::string rateTable;  // the entry's rate table as the calculation chose it
};

// TBC, LOC and the call's queues and spell buffer are kept by the thread and lent blank to each
// call (concepts/common/kept_records.h). The module refers to its records: it is not copied.
class Lq67sModule : public KeptRecords<GRPTBC_Lq67s, Lq67sCallRecords> {
 public:
  Lq67sModule() = default;
  Lq67sModule(const Lq67sModule&) = delete;
  Lq67sModule& operator=(const Lq67sModule&) = delete;

  // The whole procedure (lq67s.cpp).
  void run();

  // The calculation, first half (calculation.cpp).
  void LIQUIDAR();
  void readFirstVariables();  // step 1: "Npag" .. "Agrup_cpt_SLN" in their order
  bool exclusions();          // steps 3 to 11: false when the concept is not liquidated
  void rateTable();           // steps 12 and 13
  void currentBase();         // step 14
  void completeToWorkingMonth();  // "Salfijo" "RSV"
  bool noBaseRule();          // steps 15 to 17: false stops the calculation

  // The calculation, second half (month_base.cpp).
  void monthBase();
  // PagAntAcu$: the month's earlier contributions, the aliases' and the subsistence-fund share.
  void earlierContributions();

  // The gates (gates.cpp).
  void MATRICULA();
  void VERCONDICIONADOR();  // its vacation test is the common gate's VERVACACIONES
  void VERANTIG_();

  // The earlier bases (earlier_bases.cpp).
  void BASEAUSENTISMO_IBC();
  void CARGAR_QMES();
  void BUSCAR_BASE();
  void BUSCARBASE_ANT();
  void VERPAGOSANTSUBS();

  // The alias bases (the procedure's copy).
  void BASELQALIAS() { alias.BASELQALIAS(); }
  void SALPROALIAS() { alias.SALPROALIAS(); }

  // The month sum of a grouping (non_salary.cpp): this run's part (the employee's movements
  // and the aliases'), the earlier part (the employee's and the aliases' liquidations of the
  // month up to `end`), and the two together, the earlier part only when the month's earlier
  // periods count (the period does not start the month, or "BuscaMes" "S"). Mode 0 sums values,
  // 1 hours.
  struct MonthSum {
    double current = 0, earlier = 0;
    double total() const { return current + earlier; }
  };
  double currentPart(const Text<4>& grouping, std::int32_t mode);
  double earlierPart(const Text<4>& grouping, std::int32_t mode, Day end);
  bool earlierPeriodsCount() const;
  MonthSum monthSum(const Text<4>& grouping, std::int32_t mode, Day end);

  // The second stage (second_stage.cpp).
  void VERIFICAVACMESSGT();
  void CONTINUA_2_LIQ();
  void dayCounts();           // steps 4 to 10
  void monthProjection();     // w_base_proy$ brought to the hours of a month
  // The non-salary parts (non_salary.cpp).
  void BASENOSALAR();
  void TIKETS();
  void BASE_NSALINT();
  void AGRUPA_INT();
  // The projections, the hire-date control and the day counts (projections.cpp).
  void PROYECTA_HEON();
  void PROYECTA_BASICO_FALT();
  void FACTOR_PREST();
  void CONTROL_ING();
  void CTLINGRESO();
  void TOMAHRSBASEMLQ();
  void MANEJOFEBRERO();
  // The uncapped part and the other base (other_base.cpp).
  void BASESINTOPE();
  void OTRABASE();
  void BUSCAR_OTRABASE();
  void APLICAFACTOR_OTRABASE();
  // The previous month's contribution base of a vacation spell (previous_base.cpp).
  void CALCULAIBC();
  void CREA_QIBC();
  void CREA_IBC();
  void TOPE_IBC();
  void RECOMPONERDIAS();
  void CREA_QVAC1();
  void GRABA_QVAC1();
  // The follow-ups of the posting: next month's vacation contribution and its reversal, and
  // the refund of last month's over-deduction (next_month.cpp).
  void VERIFICATOPEPORVAC();
  void TOPEDEADO();
  void VERIFICATOPEVAC();
  void APORTESMESSGTE();
  void REGRESOVAC();
  void VERIFIQUEAMA();
  // The enrolment row (ESE) of the employee and the enrolment's service, fetched by key unless
  // the buffer already holds it; false (traced) when there is none or it cannot be read.
  bool enrolmentRow();
  // True when the month has vacation days (LOC:DVAC) to value next month's with; otherwise
  // false, with an always-written trace row when the month has a vacation value without days.
  bool monthVacationDays() const;
  // The caps and rates (caps_rates.cpp).
  void REVISA_TOPE();
  void POR_TABLAIMPUESTOS();
  void OTRATABLA();
  void CONVERTIR_VSY_MOND();
  void POR_ESEAPORTE();
  void BASEAPLICAR();
  // The cap (cap.cpp).
  void VALIDA_TOPE();
  void VERTOPEMAX();
  void VALIDATOPEMP();
  void VAREMPLEADO();
  void MULTIPLEEMP() {}  // an empty step of the cap's per-worker reduction
  void VETOPEOTRAMONEDA();
  void VERSIPROYECTATOPE();
  void BUSBASPROY();
  // The minimum base, the sub-accounts and the separate postings (minimum_funds.cpp).
  void CONTROLMINIMO();
  double unpaidLeaveDays();  // the month's days of unpaid leave, which owe no contribution
  void PROYECTAR();
  void FNDCUENTA();
  void REPARTEMINIMO();
  void VERSIAPLICASUBSITENCIA();
  void RUTINA_SAVETO();
  void SAVETO_FRACCION();
  void SAVETO_NORMAL();
  void ASUMEPORC();
  // A posting of the caps step under another concept or entry type, straight through the
  // movement writer (no restriction), unless a read of this liquidation failed.
  void postSeparately();
  // The split by month and the refund check (distribution.cpp).
  void DISTRIBUYE_QMES();
  void REVISA_DEV();
  // The detail row and the posting (detail_posting.cpp).
  void CREAR_MEFT();
  void MVTLIQ();

  // ---- The month's vacations in the base --------------------------------------------------
  // By method (month_vacations.cpp).
  void BUSCARVACMES();
  void byVacationRecords();   // "P", "HB", "V", the default: the records' dates, then POR_PER
  void lateVacations();       // "VV"
  void TOMARVACMES();
  void POR_PER();
  void VALORICEDIASVAC();
  void VACACIONALPROM();
  void PAGVACMES();
  // A statement on VAC that the database refused: the trace row and the stop box; the
  // liquidation stops for the employee (no contribution without the month's vacations).
  void vacationRecordsRefused(const char* routine);
  // Sends the statement over the employee's vacation records in the order given; false (the
  // refusal reported) when the database refuses it. Its rows are read with vacationRows_.next()
  // (in year and sequence order, from the rows the library keeps for the employee).
  bool selectVacationRecords(const char* orderBy, const char* routine);
  EmployeeVacations vacationRows_;
  // The calendar row of a period into the CPR buffer, cleared when there is none (a read that
  // fails otherwise is a failed read).
  void fetchPeriodRow(std::string_view type, std::string_view cls, std::string_view year,
                      std::string_view month, std::string_view period);
  // The date vector (date_vector.cpp).
  void CERARVECTOR();
  void CREARVECTORFECHAS();
  void VERIFICADIA31();
  void CONTAR_VFEC();
  void CUENTEFEBREROPORVACACIONES();
  void FEBRERO();
  // From the liquidated hours and at the previous month's base (vacation_hours.cpp).
  void TOMAHRSMLQ();
  void BUSCARIBCAMA_ANTERIOR();
  // The spells of the date vector (vacation_spells.cpp).
  void MOVER_VAC_VECT();
  void REVSALANT();
  void CARGAR_CPR();
  void DIASSIG();
  // At the pay period's variable pay (pay_period_vacations.cpp).
  void payPeriodMethod();     // "VA", "VA1"
  void TOMARVACMESA();
  void BASE_VAC();
  void BASE_VAC_CALCULE();

  double FchSalVac_d = 0;         // FchSalVac$: first vacation day considered
  double FchRegVac_d = 0;         // FchRegVac$: return date (some methods: last vacation day)
  double wVLRVac_d = 0;           // wVLRVac$: value of the vacation concepts
  double wVlrVacMlq_d = 0;        // wVlrVacMlq$: their value in this run
  double wHrsVac_ACU_d = 0;       // wHrsVac_ACU$: their hours earlier in the month
  double Finiacu_d = 0, Ffinacu_d = 0;  // Finiacu$, Ffinacu$: the averaging window
  double VVacAcu_d = 0;           // VVacAcu$: the spells' values added up
  double diastotales_d = 0;       // diastotales$: days paid in the vacation's pay period
  // The date vector's count.
  double FFIN_d = 0;              // FFIN$: last day to mark
  std::int32_t XF_n = 0;          // XF#: entry being filled
  std::int32_t VEFC_n = 0;        // VEFC#: entry index 1..90
  std::int32_t sepaso_n = 0;      // sepaso#: the spell runs past the payroll period
  double VEFC_INI_d = 0, VEFC_FIN_d = 0;  // VEFC_INI$, VEFC_FIN$: the counting window
  double sumdia31_d = 0;          // sumdia31$: the 31st added
  double dayFnl_d = 0;            // dayFnl$: last day of the month of VEFC_FIN$
  std::int32_t siguevac_n = 0;    // siguevac#: 1 counts
  std::int32_t MesfIN_n = 0;      // MesfIN#: month of the return
  double FechaFeb_d = 0, datefeb_d = 0;  // FechaFeb$, datefeb$: February's last day
  // The spell walk.
  std::int32_t SIGUE_n = 0, SUMA_n = 0, PAGO_n = 0;  // SIGUE#, SUMA#, PAGO#
  double Horas_d = 0, Valor_d = 0;  // Horas$, Valor$: ordinary pay of the vacation's pay period
  VAC_Record& GLOQVAC_spell = LOC.GLOQVAC_spell;  // the spell buffer's own copy (above)
  // The leave and return dates of the employee as the procedure found them, put back when it
  // ends (the vacation steps move them spell by spell and may fill them).
  Day F_SAL_R_atEntry = 0, F_REG_R_atEntry = 0;

  ConceptVariables vars;  // the current concept's variables
  AliasBases alias{AliasCopy::LQ67S};
  PeriodGate gate;
  rt::Queue<QMES_Entry>& QMES = LOC.QMES;
  rt::Queue<QIBC_Entry>& QIBC = LOC.QIBC;
  rt::Queue<QVAC1_Entry>& QVAC1 = LOC.QVAC1;
  rt::Queue<LOCQVAC_Entry>& LOCQVAC = LOC.LOCQVAC;  // the month's vacation spells
  std::optional<SecondStageHandOver> handedToSecondStage;

  // Working values (zero on entry): the procedure's frame.
  std::int32_t W_REP_n = 0;       // W_REP#: values reported for the concept
  Text<10> TABLA_ENTRY;           // the entry's whole rate table as dispatched (restored whole)
  // The calculation.
  std::int32_t encont_n = 0;      // encont#: 1 when MATRICULA found the enrolment
  std::int32_t exit_n = 0;        // exit#: 1 when the period gate refuses the concept
  std::int32_t o_ConPer_n = 0;    // o_ConPer#: the answer of O_CONPER
  std::int32_t sigueconper_n = 0; // sigueconper#: the vacation rule is consulted anyway
  std::int32_t SALIRPORVAC_n = 0; // SALIRPORVAC#: the vacation test refuses the spell
  std::int32_t GLOQVAC_n = 0;     // GLOQVAC#: the spell being tested
  std::int32_t spellsPassed_n = 0;  // spells whose vacation test passed
  std::int32_t MATRICULA_n = 0;   // the enrolment entry being tested
  std::uint8_t LOC_W_VAC = 0;     // LOC:W_VAC: GLO:W_VAC while the spells are walked
  double Fact_d = 0;              // Fact$: pay factor of the working day x GLO:HSLFCT
  double w_Base_V_d = 0;          // w_Base_V$: base of the current period
  double WBaseLqAlias_d = 0;      // WBaseLqAlias$ (the alias object's result)
  std::int32_t periodoant_n = 0;  // periodoant#: leaving on vacation with vacation hours ("RSV")
  double wHrsVac_d = 0, w_hrs_V_d = 0, HorasJornada_d = 0;   // "RSV"
  double HrsSumarBas_d = 0, HrsrestarBas_d = 0, w_SUMBas_d = 0, w_rstBas_d = 0;
  double w_Base_STope_d = 0;      // w_Base_STope$: base of Agrup_Cpt_ST
  double w_Base_NSal_d = 0;       // w_Base_NSal$: base of Agrup_Cpt_NS
  std::int32_t NEGATIVO_n = 0;    // NEGATIVO#: a negative base carried as positive
  double w_Base_VNeg_d = 0;       // w_Base_VNeg$: that base before it was made positive
  double salfijoper_d = 0;        // salfijoper$: the enrolment's salary of the period
  // The second half.
  double w_Vlr_d = 0;             // w_Vlr$: base liquidated earlier in the month
  double WSalproAlias_d = 0;      // WSalproAlias$ (the alias object's result)
  double PagAntAcu_d = 0;         // PagAntAcu$: contributions of earlier payrolls of the month
  double ValorSubsAnt_d = 0;      // ValorSubsAnt$: earlier subsistence-fund payments
  double PagActMLQ_d = 0;         // PagActMLQ$: contributions already in this run
  double VVac_d = 0;              // VVac$: the month's vacation value
  double w_Dias_d = 0;            // w_Dias$: the month's vacation days
  double W_DIASANT_d = 0, W_DIASSIG_d = 0, W_DIASVA_d = 0, W_DLABANT_d = 0, W_DIASA_d = 0;
  double w_diasvac_d = 0;         // w_diasvac$
  double W_BasSalAnt_d = 0;       // W_BasSalAnt$: pay of the vacation's pay period before the month
  double w_Base_T_d = 0;          // w_Base_T$: the total contribution base
  double BaseEstePrd_d = 0;       // BaseEstePrd$: the base of this period alone
  double DIASANTVAC_d = 0;        // DIASANTVAC$: the spell's days cover the days before the period
  std::int32_t APLICAFACTOR_n = 0;  // APLICAFACTOR#: the integral-salary reduction applied
  // The earlier bases.
  double w_valoresAPEIbc_d = 0;   // w_valoresAPEIbc$: absences at the previous base
  double FchIniIBC_d = 0, FchFinIBC_d = 0;  // their window
  double w_Base_VlrG_d = 0, w_Base_HrsG_d = 0;        // BUSCAR_BASE: this run
  double w_Base_VlrAcuG_d = 0, w_Base_HrsAcuG_d = 0;  // earlier in the month
  double w_Base_VlrTotG_d = 0, w_Base_HrsTotG_d = 0;  // totals
  // The second stage (set by it).
  double w_Bas_Liq_d = 0;         // w_Bas_Liq$: the base to liquidate
  double wDiaMes_d = 0;           // wDiaMes$: days of the month the base stands for
  double diasMes_d = 0;           // diasMes$: calendar days of the month (30 at most under "C")
  double SalarioMes_d = 0;        // SalarioMes$: the monthly salary, for the caps step
  double w_base_proy_d = 0;       // w_base_proy$: the projected base
  double Wsaltopeado_d = 0;       // Wsaltopeado$ and TopeadoSal#: cleared for the caps step
  std::int32_t TopeadoSal_n = 0;
  std::int32_t sumdia_n = 0;      // sumdia#: February's supplement under the commercial calendar
  std::int32_t Mes_n = 0;         // Mes#: month of the period's last day
  double DayF_d = 0;              // DayF$: February's last day
  std::int32_t VENCIMIN_n = 0;    // VENCIMIN#: the contract expires within the month
  std::int32_t CTOLIN_n = 0;      // CTOLIN#: a hire of the month is not projected
  std::int32_t CONTINUAREVTAB_n = 0;  // CONTINUAREVTAB#: the caps step is still to run
  std::int32_t Contabla_n = 0;    // Contabla#: the caps step found a rate-table row
  double xwvalor_d = 0, xvalosum_d = 0, sumabase_d = 0, sumabaseant_d = 0;  // earlier days
  double DIASMESCOM_d = 0;        // DIASMESCOM$: whole 30-day months of wDiaMes$, in days
  double diasProy_d = 0;          // diasProy$: days to project
  Day FfinCtling_d = 0, FiniCtling_d = 0;  // the previous month's last payroll period
  double DiasIngAnt_d = 0;        // DiasIngAnt$: days from the hiring to that period's end
  double DiasTotales_d = 0;       // DiasTotales$: days from the hiring to this period's end
  double wbaseant_d = 0;          // wbaseant$: the part of the base of the previous month
  double basetabla_d = 0;         // basetabla$: that part in minimum salaries
  std::int32_t w_TImp_n = 0;      // w_TImp#: the rate table has a row for it
  double baseHours_d = 0;         // the base hours of this run (Agrup_Cpt_BH)
  double baseHoursAnt_d = 0;      // and of the month's earlier liquidations
  double w_Base_STopeAnt_d = 0;   // w_Base_STopeAnt$: the uncapped part earlier in the month
  double w_Base_NSalAnt_d = 0;    // the non-salary pay earlier in the month
  double basetik_d = 0;           // basetik$: tickets counted as non-salary pay
  double basetikAnt_d = 0;        // the tickets of earlier liquidations
  double w_Base_NSalInt_d = 0;    // w_Base_NSalInt$: the integral-salary non-salary part
  std::int32_t devol_n = 0;       // devol#: 1 while a refund is posted
  std::int32_t Topedao_n = 0;     // Topedao#: 1 when the base was capped
  // The caps and rates.
  double WbaseSalin_d = 0;        // WbaseSalin$: the total base before it was grossed up
  double basetablaENT_d = 0, basetablaDEC_d = 0;  // basetabla$'s whole part and fraction
  double VSYSAL_MIN_LEGA_d = 0;   // VSYSAL_MIN_LEGA$: the minimum salary of the lookup
  std::int32_t BUSCACTLMIN_n = 0; // BUSCACTLMIN#: the minimum control applies
  double VlrMinAjuste_d = 0;      // VlrMinAjuste$: what the minimum control added
  double w_vlr_liqO_d = 0;        // w_vlr_liqO$: the value before this run of the caps step
  // The cap.
  double N_salarios_Min_d = 0;    // N_salarios_Min$: the cap in minimum salaries
  double wTopMax_d = 0;           // wTopMax$: the cap in money
  double wTopMaxSalMes_d = 0, wTopMaxSalMesO_d = 0;  // the cap before it was prorated
  std::int32_t reviproy_n = 0;    // reviproy#: "TpProyecta" "BF"
  // The minimum base and the separate postings.
  std::int32_t SEGUIRMINIMO_n = 0;  // SEGUIRMINIMO#: the hire case (0 none, 1 to 5)
  double DiastrabIng_d = 0;       // DiastrabIng$: the days worked the minimum stands for
  double diasSln_d = 0;           // days of unpaid leave of the month taken off the minimum's days
  std::int32_t diasajustados_n = 0; // diasajustados#: DiastrabIng$ limited to 30
  double VlrMinimo_d = 0;         // VlrMinimo$: the base to liquidate projected to a month
  double w_Bas_LiqO_d = 0;        // w_Bas_LiqO$: the base to liquidate before the minimum
  double Porcentajeapl_d = 0;     // Porcentajeapl$: the rate as a fraction
  double ValorLiqo_d = 0;         // ValorLiqo$: the value before the subsistence share
  double W_vvac_DIA_d = 0, W_vvac_d = 0, w_vlr_liq_d = 0;  // RUTINA_SAVETO
  std::int32_t PRD_DIF_n = 0;     // PRD_DIF#: spells paid in different pay periods
  double W_DIASdIF_d = 0;         // W_DIASdIF$: their days before the change date
  double F_SAL_R_d = 0, F_REG_R_d = 0;  // F_SAL_R$, F_REG_R$: the spell compared
  std::int32_t LOCQVAC_n = 0;     // LOCQVAC#: position in the spell queue
  // The split by month.
  double year_d = 0, month_d = 0; // year$, month$: the month CREA_IBC estimates
  double BaseMes_d = 0;           // BaseMes$: the month's own base as CREA_IBC estimates it
  double VVacLiq_d = 0;           // VVacLiq$ (set by CREA_IBC)
  double w_Base_TOrf_d = 0, wDiaMesOrg_d = 0, w_Bas_LiqOrg_d = 0;  // when the split started
  double BaseMesAntTop_d = 0, w_Bas_LiqAntTop_d = 0;  // the current month before its caps
  double BaseExcedente_d = 0, BaseExcedenteT_d = 0, w_DiasExced_d = 0;  // still to distribute
  double BasicoAdel_d = 0;        // BasicoAdel$: salary of a later month's days off vacation
  std::int32_t QVAC1_n = 0;       // QVAC1#: position in QVAC1
  // The previous month's base (previous_base.cpp).
  double FsalRibc_d = 0;          // FsalRibc$: the date whose previous month gives the base
  double FINI_d = 0;              // FINI$: the first day of that month
  double w_Base_VST_d = 0, Vlr_NS_d = 0;         // the estimate: the month's groupings
  double Vlr_Inc_d = 0, Dia_Inc_d = 0;           // incapacity pay and days
  double Vlr_Sln_d = 0, Dia_Sln_d = 0;           // unpaid leave
  double Vlr_AUSE_d = 0, Dia_AUSE_d = 0;         // absences
  double Vlr_VAC_d = 0, Dia_VAC_d = 0;           // vacations
  double DIASLAB_d = 0, DIASLABLiq_d = 0;        // days worked
  double VVacSal_d = 0;                          // their salary
  double wTopMaxMes_d = 0, wTopMaxDia_d = 0;     // TOPE_IBC: the cap a month and a day
  double spellVlrVacM_d = 0, spellDiaVacM_d = 0; // what this spell added to the month totals
  // Next month's vacation contribution (next_month.cpp).
  double FchIni_d = 0;            // FchIni$: the first day of next month
  double HorasBas_d = 0, ValorBas_d = 0;         // next month's hours and pay off vacation
  double IBCVAC_d = 0, Basetope_d = 0;           // the vacation's daily value; next month's base

  // Failed reads counted by the library when the procedure started, and the procedure's own
  // failed statements: money worked out after a failed read is not posted.
  std::uint64_t readFailuresAtStart_ = veks::readFailures();
  bool statementFailed_ = false;
  bool readFailureTraced_ = false;

  // How a variable's text is taken into its field: a text left-aligned and cut to the field's
  // width; a real with its decimals; a whole number truncated toward zero; a byte as the low
  // eight bits of the whole number.
  template <std::size_t N, bool F>
  static void take(Text<N, F>& field, const std::string& text) {
    field = text;
  }
  static void take(double& field, const std::string& text);
  static void take(std::int32_t& field, const std::string& text);
  static void take(std::uint8_t& field, const std::string& text);
  // A trace row that only the concept's Debug switch writes; the row's text is made only then.
  template <class MakeLine>
  void debug(MakeLine&& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }
  // The worker variable whose number a concept variable's text holds (passed as a byte of the
  // whole number, as the runtime passes it).
  static double workerVariable(std::string_view number);
  std::string conceptCode() const;  // the concept entry's code, trimmed
  std::string employee() const;     // the employee code, trimmed
  // The days of a stay from `from` to `to`, both included: under the payroll's commercial
  // calendar (NOM:CALENDARIO "C") counted in 30-day months, otherwise calendar days.
  double stayDays(Day from, Day to) const;
  // The integral-salary factor 1 - "Vlr_1" / 100.
  double integralFactor() const { return 1 - TBC.VLR_1 / 100; }
  // The integral-salary default of "Vlr_1" (0 or less): the employee's benefit factor, else the
  // system's integral-salary percentage, else 30.
  void defaultBenefitPercentage();
  // `a` / `b`, or 0 with an always-written trace row naming the divisor when it is 0.
  double divide(double a, double b, const char* what) const;
  // True when `divisor` can divide; otherwise false with an always-written trace row naming the
  // divisor and the step it leaves out (the base stays as it was).
  bool usableDivisor(double divisor, const char* what, const char* step) const;
  // A read of the procedure itself failed: always-written trace row, nothing posted.
  void readFailed(const std::string& what);
  // False (with one always-written trace row) when a read of this liquidation failed: nothing is
  // then posted for the concept.
  bool mayPost();
};

// What the caps step receives, watched by the tests (in one call of the procedure as in a whole
// run): while an object of this class lives, `observe` is called with the module each time
// the second stage reaches the caps step (REVISA_TOPE), before that step changes anything.
// One at a time.
class ScopedCapsStepObserver {
 public:
  using Observer = std::function<void(const Lq67sModule&)>;
  explicit ScopedCapsStepObserver(Observer observe);
  ~ScopedCapsStepObserver();
  ScopedCapsStepObserver(const ScopedCapsStepObserver&) = delete;
  ScopedCapsStepObserver& operator=(const ScopedCapsStepObserver&) = delete;
};

// Tells the scoped observer, when there is one, that the caps step is reached.
void notifyCapsStepObserver(const Lq67sModule& m);

// A block of the concept's variables as the fields of TBC hold them once read, kept per run and
// concept (platform/veks/variable_blocks.h): the fields of each entry of `LIST(V)`,
// V(name, kind, field), and their copies from and into TBC.
#define LQ67S_FIELD(name, kind, field) decltype(GRPTBC_Lq67s::field) field{};
#define LQ67S_SAVE(name, kind, field) block.field = t.field;
#define LQ67S_LOAD(name, kind, field) t.field = field;
#define LQ67S_BLOCK(Name, LIST) \
  VEKS_VARIABLE_BLOCK(Name, GRPTBC_Lq67s, LIST, LQ67S_FIELD, LQ67S_SAVE, LQ67S_LOAD)

// The concept whose variables the reader gives: the current concept entry's.
inline std::string_view entryConcept() { return rt::trimView(GLO.TAB_C.Concepto.raw()); }

// Takes the block of the current concept's variables into TBC, once per run and concept.
template <class Block, class Read>
void takeBlock(GRPTBC_Lq67s& tbc, Read read) {
  veks::takeBlock<Block>(entryConcept(), tbc, read);
}

}  // namespace tobra::concepts::lq67s_detail
