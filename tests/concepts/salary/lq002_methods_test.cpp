// LQ002, the salary-basis methods named by "Promedio": one table of the method arms, each row a
// code, its variables and the groupings' sums it reads (in the run, in a window of earlier
// liquidations, in the period's novelties), and the hourly basis it leaves.
//
// Every row starts from employee E1 of a payroll type of 30 days of 8 hours and 240 hours a month,
// with an hourly salary of 10 (2400 a month), the run of June 2026 (period 1-30 June), and the
// groupings BA = {0500} and BH = {0600}, each member at 100 %.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "concepts/salary/lq002/lq002_module.h"
#include "concepts/salary/lq002_fixture.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/veks/groupings.h"
#include "support/movements.h"

namespace tobra::concepts::lq002_test {
namespace {

using lq002_detail::Lq002Module;

constexpr double kUnchecked = std::numeric_limits<double>::quiet_NaN();

std::string dayNumber(int m, int d, int y) { return std::to_string(rt::date(m, d, y)); }

// A movement of the run (GLO:QMLQ) of the current employee.
void inRun(const char* code, double hours, double value) {
  GLO.QMLQ.clearBuffer();
  GLO.QMLQ.CONCEPTO = code;
  GLO.QMLQ.HORAS = hours;
  GLO.QMLQ.VALOR = value;
  GLO.QMLQ.add();
}

// An earlier liquidation of E1 paid on `paid` (payroll M/N, May 2026 unless another period).
void earlier(const char* code, rt::Day paid, double hours, double value,
             const char* month = "05", const char* period = "01") {
  test::addAccrual({"E1", "M", "N", "2026", month, period, code, paid, hours, value});
}

// A novelty of the period (GLO:TAB_N).
void reported(const char* code, double hours, double value) {
  GLO.TAB_N.clearBuffer();
  GLO.TAB_N.CONCEPTO = code;
  GLO.TAB_N.HORAS = hours;
  GLO.TAB_N.VALOR = value;
  GLO.TAB_N.add();
  GLO.N_NVN = static_cast<std::int32_t>(GLO.TAB_N.records());
}

struct Var {
  const char* name;
  std::string value;
  const char* kind = "No";
};

struct Row {
  const char* name;
  const char* code;
  std::vector<Var> vars;
  std::function<void()> data;  // the sums and records the row reads
  double basis;                // W_SALHACT$ afterwards
  double before = kUnchecked;  // w_SalH_Ant$ afterwards, when the row checks it
};

class Lq002Methods : public Lq002Test {
 protected:
  void SetUp() override {
    Lq002Test::SetUp();
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES"
         " ('BA', '0500', '+', 100), ('BH', '0600', '+', 100), ('EM', '0700', '+', 100),"
         " ('FX', '0800', '+', 100)");
    veks::O_CARGARCAD();
    GLO.HSLFCT = 1;
    GLO.F_I = june(1);
    GLO.F_F = june(30);
  }

  // Runs the method of `row` on a fresh call of LQ002 whose basis is the hourly salary.
  void check(const Row& row) {
    SCOPED_TRACE(row.name);
    exec("DELETE FROM CVR");
    exec("DELETE FROM ACU");
    exec("DELETE FROM HSL");
    exec("DELETE FROM EMPC");
    exec("DELETE FROM NVN");
    exec("DELETE FROM MLQ");
    exec("DELETE FROM ESSO");
    veks::invalidateRunCaches();
    GLO.QMLQ.free();
    GLO.TAB_N.free();
    GLO.N_NVN = 0;
    saved_ = {TNM.HORS_POR_MES, TNM.HRS_DIA, TNM.DIAS_P, EMP.F_ANTIGUEDAD, GLO.W_SALH_ACT,
              GLO.F_INICIAL};
    vars("0105", {{"Promedio", row.code}});
    for (const Var& v : row.vars) vars("0105", {{v.name, v.value}}, v.kind);
    if (row.data) row.data();
    Lq002Module m;
    m.conceptCode_ = "0105";
    m.W_SALHACT_d = m.salHAct();
    m.w_SalH_Ant_d = m.salHAnt();
    m.PROMEDIOS_();
    EXPECT_NEAR(m.W_SALHACT_d, row.basis, 1e-9);
    if (!std::isnan(row.before)) {
      EXPECT_NEAR(m.w_SalH_Ant_d, row.before, 1e-9);
    }
    EXPECT_TRUE(std::isfinite(m.W_SALHACT_d));
    TNM.HORS_POR_MES = saved_.hoursMonth;
    TNM.HRS_DIA = saved_.hoursDay;
    TNM.DIAS_P = saved_.days;
    EMP.F_ANTIGUEDAD = saved_.hired;
    GLO.W_SALH_ACT = saved_.hourly;
    GLO.W_SALH_ANT = saved_.hourly;
    GLO.F_INICIAL = saved_.from;
    GLO.HSLTPSALARIO = "";
    GLO.HSLCNMED = "";
    GLO.HSLPORCDESAL = 100;
    EMP.REL_LABORAL = "";
    EMP.F_ULT_SALAR = 0;
    EMP.VAR_TRA_03 = 0;
    VSY.REL_SALIN = "";
  }

  struct Saved {
    double hoursMonth, hoursDay, days;
    rt::Day hired;
    double hourly;
    rt::Day from;
  } saved_{};
};

TEST_F(Lq002Methods, EachArmLeavesItsBasis) {
  static const rt::Day may10 = rt::date(5, 10, 2026);
  const std::vector<Row> rows{
      // "P": 600000 of BA over Base 240 less BH's 40 hours: 600000 / 200 = 3000.
      {"P with Base", "P", {{"Base", "240"}, {"Agrup_Cpt_BA", "BA", "Ag"}, {"Agrup_Cpt_BH", "BH", "Ag"}},
       [] { inRun("0500", 0, 600000); inRun("0600", 40, 0); }, 3000},
      // Without Base: over BH's hours, 600000 / 40 = 15000 (" p " is "P").
      {"P without Base", " p ", {{"Agrup_Cpt_BA", "BA", "Ag"}, {"Agrup_Cpt_BH", "BH", "Ag"}},
       [] { inRun("0500", 0, 600000); inRun("0600", 40, 0); }, 15000},
      // No hours of BH and no Base: no average, the basis stays 10.
      {"P without hours", "P", {{"Agrup_Cpt_BA", "BA", "Ag"}, {"Agrup_Cpt_BH", "BH", "Ag"}},
       [] { inRun("0500", 0, 600000); }, 10},
      // "HP" in the run: 10 + 600000 / 40 = 15010.
      {"HP run", "HP", {{"Agrup_Cpt_BA", "BA", "Ag"}, {"Agrup_Cpt_BH", "BH", "Ag"}},
       [] { inRun("0500", 0, 600000); inRun("0600", 40, 0); }, 15010},
      // "HP" "A" over May: BH 800 for 40 h is 20 an hour (SAL_ANT), plus BA 1200 / 40 = 50.
      {"HP window", "HP",
       {{"Agrup_Cpt_BA", "BA", "Ag"}, {"Agrup_Cpt_BH", "BH", "Ag"}, {"VlrPrdAnt", "A", "Ag"},
        {"FIniAcu", dayNumber(5, 1, 2026), "Ag"}, {"FFinAcu", dayNumber(5, 31, 2026), "Ag"}},
       [] { earlier("0500", may10, 0, 1200); earlier("0600", may10, 40, 800); }, 50},
      // "a" in lower case reads no window, and the window sums over no dates give nothing.
      {"HP lower case", "HP",
       {{"Agrup_Cpt_BA", "BA", "Ag"}, {"Agrup_Cpt_BH", "BH", "Ag"}, {"VlrPrdAnt", "a", "Ag"},
        {"FIniAcu", dayNumber(5, 1, 2026), "Ag"}, {"FFinAcu", dayNumber(5, 31, 2026), "Ag"}},
       [] { earlier("0500", may10, 0, 1200); earlier("0600", may10, 40, 800); }, 10},
      // The window without hours of BH: no hourly value, the basis stays.
      {"HP window without hours", "HP",
       {{"Agrup_Cpt_BA", "BA", "Ag"}, {"Agrup_Cpt_BH", "BH", "Ag"}, {"VlrPrdAnt", "A", "Ag"},
        {"FIniAcu", dayNumber(5, 1, 2026), "Ag"}, {"FFinAcu", dayNumber(5, 31, 2026), "Ag"}},
       [] { earlier("0500", may10, 0, 1200); earlier("0600", may10, 0, 800); }, 10},
      // "VF": "s" adds 5500 / 1000 = 5.5; "V" replaces; "X" changes nothing.
      {"VF adds", "VF", {{"MnjVlrFijo", "s", "Ag"}, {"VlrFijo", "5500", "Ag"}}, {}, 15.5},
      {"VF replaces", "VF", {{"MnjVlrFijo", "V", "Ag"}, {"VlrFijo", "5500", "Ag"}}, {}, 5.5},
      {"VF other", "VF", {{"MnjVlrFijo", "X", "Ag"}, {"VlrFijo", "5500", "Ag"}}, {}, 10},
      // "F": "1500" multiplies by 1.5.
      {"F", "F", {{"FactorBH", "1500"}}, {}, 15},
      // "PR" on the commercial calendar, 31 January to 31 March: 0 x 360 + 2 x 30 + 30 - 31 + 1 =
      // 60 days; 48000 / 60 = 800 a day, / 8 = 100 an hour, + 10.
      {"PR", "PR",
       {{"Agrup_Cpt_BA", "BA", "Ag"}, {"TipCld", "C"}, {"FIniAcu", dayNumber(1, 31, 2026), "Ag"},
        {"FFinAcu", dayNumber(3, 31, 2026), "Ag"}},
       [] { earlier("0500", rt::date(2, 15, 2026), 0, 48000, "02"); }, 110},
      {"PR alone", "PR",
       {{"Agrup_Cpt_BA", "BA", "Ag"}, {"TipCld", "C"}, {"FIniAcu", dayNumber(1, 31, 2026), "Ag"},
        {"FFinAcu", dayNumber(3, 31, 2026), "Ag"}, {"SoloAcu", "S"}},
       [] { earlier("0500", rt::date(2, 15, 2026), 0, 48000, "02"); }, 100},
      // "MA": to 31 May, a year back, but not before the hiring on 1 March: 1 March to 31 May is
      // 2 x 30 + 30 - 1 + 1 = 90 days; 36000 / 90 = 400 a day, / 8 = 50, + 10.
      {"PR moving average from the hiring", "PR",
       {{"Agrup_Cpt_BA", "BA", "Ag"}, {"TipCld", "C"}, {"TipProm", "MA", "Ag"}},
       [] {
         EMP.F_ANTIGUEDAD = rt::date(3, 1, 2026);
         earlier("0500", rt::date(4, 15, 2026), 0, 36000, "04");
       },
       60},
      // A day of no hours gives no hourly average.
      {"PR without hours a day", "PR",
       {{"Agrup_Cpt_BA", "BA", "Ag"}, {"TipCld", "C"}, {"FIniAcu", dayNumber(1, 31, 2026), "Ag"},
        {"FFinAcu", dayNumber(3, 31, 2026), "Ag"}},
       [] {
         earlier("0500", rt::date(2, 15, 2026), 0, 48000, "02");
         TNM.HRS_DIA = 0;
       },
       10},
      // "BF" and "PB": 10 + 2400 of BA in the run over the 240 hours of a month.
      {"BF", "BF", {{"Agrup_Cpt_BA", "BA", "Ag"}}, [] { inRun("0500", 0, 2400); }, 20},
      {"PB", "PB", {{"Agrup_Cpt_BA", "BA", "Ag"}}, [] { inRun("0500", 0, 2400); }, 20},
      // "ME": the month's earlier liquidations (2400 in period 02 of June) are added: 4800 / 240.
      {"BF month", "BF", {{"Agrup_Cpt_BA", "BA", "Ag"}, {"TpBase", "ME"}},
       [] {
         inRun("0500", 0, 2400);
         earlier("0500", rt::date(6, 5, 2026), 0, 2400, "06", "02");
       },
       30},
      // "HP" with no values in BA: nothing; blank "TpBase" with no values: 0 is added.
      {"BF HP without values", "BF", {{"Agrup_Cpt_BA", "BA", "Ag"}, {"TpBase", "HP"}}, {}, 10},
      {"BF blank without values", "BF", {{"Agrup_Cpt_BA", "BA", "Ag"}}, {}, 10},
      // "AG": the base is BA's own hours, 0 here: no average.
      {"BF grouping without hours", "BF", {{"Agrup_Cpt_BA", "BA", "Ag"}, {"TpBase", "AG"}},
       [] { inRun("0500", 0, 2400); }, 10},
      // "HP" over a payroll type of no days, and "ME" over a month of no hours ("Base" unset):
      // a base of 0 hours gives no average.
      {"BF HP without a period", "BF", {{"Agrup_Cpt_BA", "BA", "Ag"}, {"TpBase", "HP"}},
       [] {
         inRun("0500", 0, 2400);
         TNM.DIAS_P = 0;
       },
       10},
      {"BF month without hours a month", "BF", {{"Agrup_Cpt_BA", "BA", "Ag"}, {"TpBase", "ME"}},
       [] {
         inRun("0500", 0, 2400);
         TNM.HORS_POR_MES = 0;
       },
       10},
      // "SF": "12500" is 12.5; 0 changes nothing.
      {"SF", "SF", {{"VlrFijo", "12500", "Ag"}}, {}, 12.5},
      {"SF unset", "SF", {}, {}, 10},
      // "VT": worker variable 3; unset: 0.
      {"VT", "VT", {{"N_Var_Trab", "3"}}, [] { EMP.VAR_TRA_03 = 17; }, 17},
      {"VT unset", "VT", {}, {}, 0},
      // "RP" over the month of the run ("ac"): 10 + (0 + 4800 in the run) / 240.
      {"RP", "RP", {{"Agrup_Cpt_BA", "BA", "Ag"}, {"Agrup_Cpt_BH", "BH", "Ag"}, {"MesCal", "ac", "Ag"}},
       [] { inRun("0500", 0, 4800); }, 30},
      {"RP without hours a month", "RP",
       {{"Agrup_Cpt_BA", "BA", "Ag"}, {"Agrup_Cpt_BH", "BH", "Ag"}, {"MesCal", "AC", "Ag"}},
       [] {
         inRun("0500", 0, 4800);
         TNM.HORS_POR_MES = 0;
       },
       10},
      // "SE": 2400 a month over 200 hours; without "HrsMes" nothing.
      {"SE", "SE", {{"HrsMes", "200"}}, {}, 12},
      {"SE unset", "SE", {}, {}, 10},
      // "PS" from the run: BH 8000 / 40 h x 240 / 200 = 240, plus 10 x 240 / 200 = 12.
      {"PS", "PS", {{"HrsMes", "200"}, {"Agrup_Cpt_BH", "BH", "Ag"}, {"BaseOrigen", "L"}},
       [] { inRun("0600", 40, 8000); }, 252},
      // From the novelties without hours: the 240 hours of the period: 2400 / 240 x 240 / 200 =
      // 12, plus 12.
      {"PS without hours", "PS", {{"HrsMes", "200"}, {"Agrup_Cpt_BH", "BH", "Ag"}, {"BaseOrigen", "n"}},
       [] { reported("0600", 0, 2400); }, 24},
      // No hours of BH and a payroll type of no days: no hours to divide by, the basis stays.
      {"PS without hours in the period", "PS",
       {{"HrsMes", "200"}, {"Agrup_Cpt_BH", "BH", "Ag"}, {"BaseOrigen", "n"}},
       [] {
         reported("0600", 0, 2400);
         TNM.DIAS_P = 0;
       },
       10},
      // A month of no hours has no monthly amount to spread over "HrsMes": the basis stays (not 0).
      {"PS without hours a month", "PS",
       {{"HrsMes", "200"}, {"Agrup_Cpt_BH", "BH", "Ag"}, {"BaseOrigen", "L"}},
       [] {
         inRun("0600", 40, 8000);
         TNM.HORS_POR_MES = 0;
       },
       10},
      // "EMPM": a monthly-subject salary row, template T1: its subjects of EM, 15 an hour.
      {"EMPM", "EMPM", {{"AgrupEMPMM", "EM", "AG"}},
       [] {
         test::exec("INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO, TPSALARIO, CNSEMD) VALUES"
              " ('E1', '20260101', 2400, 'M', 'T1')");
         test::exec("INSERT INTO EMPC (EMPLEADO, CNSEMPB, CONCEPTO, VALOR) VALUES ('E1', 'T1', '0700', 15)");
       },
       15},
      {"EMPM other type", "EMPM", {{"AgrupEMPMM", "EM", "AG"}},
       [] {
         test::exec("INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO, TPSALARIO, CNSEMD) VALUES"
              " ('E1', '20260101', 2400, 'H', 'T1')");
       },
       10},
      // "CF": salary type "F", 700000 a month that is 70 % of the remuneration: 1000000 / 240.
      {"CF", "CF", {},
       [] {
         GLO.HSLTPSALARIO = "f";
         GLO.HSLPORCDESAL = 70;
         GLO.W_SALH_ACT = 700000.0 / 240;
       },
       1000000.0 / 240},
      {"CF other type", "CF", {},
       [] {
         GLO.HSLTPSALARIO = "H";
         GLO.HSLPORCDESAL = 70;
       },
       10},
      // "FS" whatever the type: 2400 / 0.8 / 240 = 12.5.
      {"FS", "FS", {},
       [] {
         GLO.HSLTPSALARIO = "H";
         GLO.HSLPORCDESAL = 80;
       },
       12.5},
      // Integral salary with "FACT_PRES" "S" and 30 %: 700000 x 0.7 = 490000, / 0.7 = 700000.
      {"CF integral", "CF", {{"FACT_PRES", "S"}},
       [] {
         GLO.HSLTPSALARIO = "F";
         GLO.HSLPORCDESAL = 70;
         GLO.W_SALH_ACT = 700000.0 / 240;
         EMP.REL_LABORAL = "INT";
         VSY.REL_SALIN = "INT";
         VSY.PORC_SAL_INT = 30;
       },
       700000.0 / 240},
      // A percentage of 0: the basis stays.
      {"FS without percentage", "FS", {}, [] { GLO.HSLPORCDESAL = 0; }, 10},
      // A month of no hours: no hourly salary at 100 %, the basis stays.
      {"FS without hours a month", "FS", {},
       [] {
         GLO.HSLPORCDESAL = 80;
         TNM.HORS_POR_MES = 0;
       },
       10},
      // "MIN": the legal minimum 1750905 / 240 = 7295.4375 ("vsy" in lower case).
      {"MIN legal", "MIN", {{"CtlMinimo", "vsy"}}, [] { VSY.SAL_MIN_LEGA = 1750905; }, 7295.4375},
      // "VAR" "50000" is 500, 2.0833 an hour: below the basis, which stays; "SoloMinimo" "S"
      // takes it anyway.
      {"MIN below", "MIN", {{"CtlMinimo", "VAR"}, {"VlrMinimo", "50000"}}, {}, 10},
      {"MIN alone", "MIN", {{"CtlMinimo", "VAR"}, {"VlrMinimo", "50000"}, {"SoloMinimo", "S"}}, {},
       500.0 / 240},
      {"MIN without hours a month", "MIN", {{"CtlMinimo", "VAR"}, {"VlrMinimo", "50000"}},
       [] { TNM.HORS_POR_MES = 0; }, 10},
      // "FLEX": a period quota of 100000 over 15 days of 8 hours is 200000 a month:
      // (2400 + 200000) / 240.
      {"FLEX", "FLEX", {{"AgrupFLEX", "FX", "AG"}, {"TipSalFlex", "P", "AG"}},
       [] {
         GLO.HSLTPSALARIO = "F";
         GLO.HSLCNMED = "T2";
         TNM.DIAS_P = 15;
         test::exec("INSERT INTO EMPC (EMPLEADO, CNSEMPB, CONCEPTO, VALOR) VALUES"
              " ('E1', 'T2', '0800', 100000), ('E1', 'T2', '0700', 999)");
       },
       202400.0 / 240},
      {"FLEX other type", "FLEX", {{"AgrupFLEX", "FX", "AG"}}, {}, 10},
      // A period quota over a payroll type of no days cannot be brought to the month.
      {"FLEX without a period", "FLEX", {{"AgrupFLEX", "FX", "AG"}, {"TipSalFlex", "P", "AG"}},
       [] {
         GLO.HSLTPSALARIO = "F";
         GLO.HSLCNMED = "T2";
         TNM.DIAS_P = 0;
         test::exec("INSERT INTO EMPC (EMPLEADO, CNSEMPB, CONCEPTO, VALOR) VALUES"
              " ('E1', 'T2', '0800', 100000)");
       },
       10},
      // "SA": rows of 1 March (2400), 1 June (2640) and 1 September 2025 (2880), the last change
      // on 1 September: 2640 / 240 = 11.
      {"SA", "SA", {},
       [] {
         test::exec("INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO) VALUES ('E1', '20250301', 2400),"
              " ('E1', '20250601', 2640), ('E1', '20250901', 2880)");
         EMP.F_ULT_SALAR = rt::date(9, 1, 2025);
       },
       11},
      // A payroll type of no days gives the earlier salary no hourly value: the basis stays.
      {"SA without a period", "SA", {},
       [] {
         test::exec("INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO) VALUES ('E1', '20250301', 2400),"
              " ('E1', '20250901', 2880)");
         EMP.F_ULT_SALAR = rt::date(9, 1, 2025);
         TNM.DIAS_P = 0;
       },
       10},
      // One row, dated on the last change: no earlier salary, the basis stays.
      {"SA one row", "SA", {},
       [] {
         test::exec("INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO) VALUES ('E1', '20250901', 2880)");
         EMP.F_ULT_SALAR = rt::date(9, 1, 2025);
       },
       10},
      // "SAP": the last change is older than the period: the basis stays; a change on the
      // period's first day takes the previous salary, 2880 / 240 = 12.
      {"SAP older change", "SAP", {},
       [] {
         test::exec("INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO) VALUES ('E1', '20250301', 2400),"
              " ('E1', '20250901', 2880)");
         EMP.F_ULT_SALAR = rt::date(9, 1, 2025);
       },
       10},
      {"SAP change on the first day", "SAP", {},
       [] {
         test::exec("INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO) VALUES ('E1', '20250901', 2880),"
              " ('E1', '20260601', 3000)");
         EMP.F_ULT_SALAR = rt::date(6, 1, 2026);
       },
       12},
      // "SAF": a novelty dated on the day of the last change keeps the basis; one before it
      // takes the salary before, 2880 / 240.
      {"SAF on the change day", "SAF", {},
       [] {
         test::exec("INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO) VALUES ('E1', '20250901', 2880),"
              " ('E1', '20260610', 3000)");
         EMP.F_ULT_SALAR = rt::date(6, 10, 2026);
         reported("0105", 1, 0);
         GLO.TAB_N.F_NOVEDAD = rt::date(6, 10, 2026);
       },
       10},
      {"SAF before the change", "SAF", {},
       [] {
         test::exec("INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO) VALUES ('E1', '20250901', 2880),"
              " ('E1', '20260610', 3000)");
         EMP.F_ULT_SALAR = rt::date(6, 10, 2026);
         reported("0105", 1, 0);
         GLO.TAB_N.F_NOVEDAD = rt::date(6, 9, 2026);
       },
       12},
      // "PP": BA 600 for 40 h in the run is 15, plus BH's 2400 over the period's 240 hours.
      {"PP", "PP", {{"Agrup_Cpt_BA", "BA", "Ag"}, {"Agrup_Cpt_BH", "BH", "Ag"}},
       [] { inRun("0500", 40, 600); inRun("0600", 0, 2400); }, 25},
      // Without hours of BA the basis starts at 0.
      {"PP without hours", "PP", {{"Agrup_Cpt_BA", "BA", "Ag"}}, [] { inRun("0500", 0, 600); }, 0},
      // BH over the period's hours when the payroll type has no days: no second average, the
      // basis stays BA's 600 / 40 = 15.
      {"PP without a period", "PP", {{"Agrup_Cpt_BA", "BA", "Ag"}, {"Agrup_Cpt_BH", "BH", "Ag"}},
       [] {
         inRun("0500", 40, 600);
         inRun("0600", 0, 2400);
         TNM.DIAS_P = 0;
       },
       15},
      // "M": the period's commissions, 24000 reported plus 2400 posted in period 02 of June, over
      // 240 hours: 10 + 110; the basis before the change, 10 + May's 4800 / 240.
      {"M", "M", {{"Agrup_Cpt_BA", "BA", "Ag"}},
       [] {
         test::exec("INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, OPERACION,"
              " HORAS, VALOR) VALUES ('M', 'N', '2026', '06', '01', 'E1', '0500', '', 0, 24000),"
              " ('M', 'N', '2026', '06', '01', 'E1', '0600', '', 0, 999)");
         test::addMovement({"M", "N", "2026", "06", "02", "E1", "0500", "", 0, 2400});
         earlier("0500", may10, 0, 4800);
       },
       120, 30},
      // A month of no hours: no commission per hour, both bases stay.
      {"M without hours a month", "M", {{"Agrup_Cpt_BA", "BA", "Ag"}, {"AjustMin", "S"}},
       [] {
         test::exec("INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO,"
              " OPERACION, HORAS, VALOR) VALUES ('M', 'N', '2026', '06', '01', 'E1', '0500', '', 0,"
              " 24000)");
         test::exec("INSERT INTO ESSO (ANO, CLAVE, VALOR) VALUES ('2026', 'SALARIOS', 1750905)");
         earlier("0500", may10, 0, 4800);
         TNM.HORS_POR_MES = 0;
       },
       10, 10},
      // January with "AjustMin" "S": the basis to the 2026 minimum per hour, the basis before the
      // change to the 2025 one (1423500 / 240 = 5931.25).
      {"M January at the minimum", "M", {{"Agrup_Cpt_BA", "BA", "Ag"}, {"AjustMin", "S"}},
       [] {
         test::exec("INSERT INTO ESSO (ANO, CLAVE, VALOR) VALUES ('2025', 'SALARIOS', 1423500),"
              " ('2026', 'SALARIOS', 1750905)");
         GLO.F_INICIAL = rt::date(1, 1, 2026);
       },
       7295.4375, 5931.25},
      // "BA" over three months: 1 March to 31 May holds 2160000: / (3 x 240) = 3000 is added.
      {"BA three months", "BA", {{"Agrup_Cpt_BA", "BA", "Ag"}, {"NroMeses", "3", "Ag"}},
       [] {
         earlier("0500", rt::date(2, 27, 2026), 0, 999999, "02");  // outside the window
         earlier("0500", rt::date(3, 1, 2026), 0, 1000000, "03");
         earlier("0500", rt::date(5, 31, 2026), 0, 1160000);
       },
       3010},
      // Without "NroMeses": the previous month's 24000 / 240.
      {"BA previous month", "BA", {{"Agrup_Cpt_BA", "BA", "Ag"}},
       [] {
         earlier("0500", rt::date(4, 30, 2026), 0, 999999, "04");  // outside the window
         earlier("0500", may10, 0, 24000);
       },
       110},
      {"BA without hours a month", "BA", {{"Agrup_Cpt_BA", "BA", "Ag"}},
       [] {
         earlier("0500", may10, 0, 24000);
         TNM.HORS_POR_MES = 0;
       },
       10},
      // "BM": "Jornada" 240 divides the monthly salary 2400; otherwise 5000 is 0.5.
      {"BM day", "BM", {{"FactorAdc", "240"}, {"TpFactorAdc", "Jornada"}}, {}, 10},
      {"BM factor", "BM", {{"FactorAdc", "5000"}}, {}, 1200},
      // A code that names no method, and a blank one, leave the hourly salary.
      {"unknown code", "XX", {}, {}, 10},
      {"blank code", "", {}, {}, 10},
  };
  for (const Row& row : rows) check(row);
}

// "BH": the hourly salary times BH's hours is the value the valuation posts, with those hours;
// a grouping that cannot give hours leaves no value (not the hourly base with no hours).
TEST_F(Lq002Methods, BaseByHoursIsTheValuePosted) {
  vars("0105", {{"LiqIndv", "N"}, {"Promedio", "BH"}});
  vars("0105", {{"Agrup_Cpt_BH", "BH"}}, "Ag");
  inRun("0600", 40, 0);
  novelties({{"0105", "A", 3, 0, june(5)}});
  LQ002();
  // 10 x 40 = 400 with 40 hours, whatever the novelty's 3 hours.
  expectMovements(movements(), {{"0105", "A", 40, 400}});
  clearMovements();
  GLO.QMLQ.free();
  entry("0105", 1);
  novelties({{"0105", "A", 3, 0, june(5)}});
  LQ002();
  EXPECT_TRUE(movements().empty());
  // "TipBase" "AS": the association's fixed value under the concept, 25 x 40 = 1000.
  exec("INSERT INTO ASE (EMPLEADO, ASOCIACION, CONCEPTO, VR_FIJO) VALUES ('E1', 'FON', '0105', 25)");
  vars("0105", {{"TipBase", "AS"}, {"Asociacion", "FON"}});
  inRun("0600", 40, 0);
  entry("0105", 1);
  novelties({{"0105", "A", 3, 0, june(5)}});
  LQ002();
  expectMovements(movements(), {{"0105", "A", 40, 1000}});
}

// The commission statements send every value as a literal: an employee code with a quote is
// read as a code, and the statement still runs.
TEST_F(Lq002Methods, CommissionStatementsQuoteEveryValue) {
  EMP.EMPLEADO = "E'1";
  check({"quoted employee", "M", {{"Agrup_Cpt_BA", "BA", "Ag"}},
         [] {
           test::exec("INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO,"
                      " OPERACION, HORAS, VALOR) VALUES ('M', 'N', '2026', '06', '01', 'E''1', '0500',"
                      " '', 0, 24000)");
         },
         110});
  EXPECT_EQ(test::countContaining(traceRows(), "REVISE FILTRO"), 0);
}

// The group and locals kept between calls start blank at every call, and a call made while
// another runs works on its own.
TEST(Lq002Records, EachCallStartsBlankAndANestedCallHasItsOwn) {
  {
    Lq002Module outer;
    EXPECT_TRUE(outer.TBC.CPTORMIN.blank());
    outer.TBC.CPTORMIN = "0107";
    outer.TBC.TOPE = 8;
    outer.LOC.AGRUPA = "BA";
    {
      Lq002Module nested;
      EXPECT_NE(&nested.TBC, &outer.TBC);
      EXPECT_TRUE(nested.TBC.CPTORMIN.blank());
      EXPECT_TRUE(nested.LOC.AGRUPA.blank());
      nested.TBC.CPTORMIN = "0999";
    }
    EXPECT_EQ(outer.TBC.CPTORMIN.raw(), "0107");
  }
  Lq002Module next;
  EXPECT_TRUE(next.TBC.CPTORMIN.blank());
  EXPECT_EQ(next.TBC.TOPE, 0);
  EXPECT_TRUE(next.LOC.AGRUPA.blank());
}

}  // namespace
}  // namespace tobra::concepts::lq002_test
