// LQ034's validation of the vacation records (VALIDA_VAC and the routines it calls), called on
// one instance of the procedure with its variables set in its group (fixture: lq034_fixture.h;
// the run period 1-31 March 2026).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "concepts/vacations/lq034/lq034_module.h"
#include "concepts/vacations/lq034_fixture.h"

namespace tobra::concepts::test_vacations {
namespace {

using lq034_detail::Lq034Module;

class Lq034Validation : public VacationTest {
 protected:
  // A procedure as the payment loop finds it after reading its variables ("PagVaDi" "T").
  Lq034Module& procedure() {
    m_ = std::make_unique<Lq034Module>();
    m_->TBC.PAGVADI = "T";
    return *m_;
  }
  // The record `r` in the VAC buffer, validated.
  void validate(Lq034Module& m, const VacRow& r) {
    addVacation(r);  // the buffer holds the row as added
    m.VALIDA_VAC();
  }
  std::unique_ptr<Lq034Module> m_;
};

// The admission of a record (SIGEINI#) by payment type, state, "RevEnVac", period kind, dates,
// the employee's vacation state and "CtrolReg".
TEST_F(Lq034Validation, AdmissionByPaymentTypeStateAndDates) {
  struct Case {
    const char* name;
    const char* payType;
    const char* state;
    const char* revEnVac;
    const char* periodKind;
    rt::Day leave, back;
    std::uint8_t vacationState;
    const char* ctrolReg;
    const char* money;
    int admitted;
  };
  const rt::Day feb20 = rt::date(2, 20, 2026);
  const std::vector<Case> cases = {
      {"whole record, state 1", "", "1", "", "", mar(2), mar(16), 0, "", "", 1},
      {"whole record, state 2", "", "2", "", "", mar(2), mar(16), 0, "", "", 0},
      {"whole record, state 3 in money", "", "3", "", "", mar(2), mar(16), 0, "", "1", 1},
      {"by dates, state 1", "S", "1", "", "", mar(2), mar(16), 0, "", "", 1},
      {"by dates, state 2", "S", "2", "", "", mar(2), mar(16), 0, "", "", 1},
      {"state 2 reviewed, a period kind", "S", "2", "S", "Q", feb20, mar(16), 0, "", "", 0},
      {"back in, left before", "S", "2", "S", "", feb20, mar(16), 0, "", "", 1},
      {"back in, left in, state 3", "S", "2", "S", "", mar(2), mar(16), 3, "", "", 0},
      {"back in, left in, state 3, CtrolReg N", "S", "2", "S", "", mar(2), mar(16), 3, "N", "",
       1},
      {"back in, left in, state 2", "S", "2", "S", "", mar(2), mar(16), 2, "", "", 0},
      {"back out, away, left before", "S", "2", "S", "", feb20, apr(10), 1, "", "", 1},
      {"back out, away, left in", "S", "2", "S", "", mar(5), apr(10), 1, "", "", 0},
      {"back out, not away", "S", "2", "S", "", feb20, apr(10), 2, "", "", 0},
      {"by dates, state 3", "S", "3", "", "", mar(2), mar(16), 0, "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (*c.ctrolReg != '\0') vars({{"CtrolReg", c.ctrolReg}});
    Lq034Module& m = procedure();
    m.TBC.REVENVAC = c.revEnVac;
    MOD.TIPOPERIODO = c.periodKind;
    GLO.W_VAC = c.vacationState;
    validate(m, {.leave = c.leave, .back = c.back, .state = c.state, .payType = c.payType,
                 .money = c.money});
    EXPECT_EQ(m.SIGEINI_n, c.admitted);
  }
  // Left in the period and back after it while away: admitted when the record's payment period
  // (February, ended 28 February) ended before the period start; the calendar buffer is back on
  // the run's period.
  TearDown();
  SetUp();
  CPR.clear();
  CPR.TIPO_NOM = "M";
  CPR.CLASE_NOM = "N";
  CPR.ANO = "2026";
  CPR.MES = "02";
  CPR.PERIODO = "01";
  CPR.F_INI = rt::date(2, 1, 2026);
  CPR.F_FIN = rt::date(2, 28, 2026);
  ASSERT_EQ(CPR.add(), data::kNoError);
  Lq034Module& m = procedure();
  m.TBC.REVENVAC = "S";
  GLO.W_VAC = 1;
  addVacation({.leave = mar(5), .back = apr(10), .state = "2", .payType = "S"});
  VAC.ANOP = "2026";
  VAC.MESP = "02";
  VAC.PRDP = "01";
  m.VALIDA_VAC();
  EXPECT_EQ(m.SIGEINI_n, 1);
  EXPECT_EQ(CPR.F_FIN, mar(31));
}

// A record locked to its payment period is paid there only.
TEST_F(Lq034Validation, ThePaymentPeriodLock) {
  for (const auto& [month, admitted] :
       std::vector<std::pair<const char*, int>>{{"04", 0}, {"03", 1}}) {
    SCOPED_TRACE(month);
    Lq034Module& m = procedure();
    addVacation({.leave = mar(2), .back = mar(16)});
    VAC.INDPER = "1";
    VAC.ANOP = "2026";
    VAC.MESP = month;
    VAC.PRDP = "01";
    m.VALIDA_VAC();
    EXPECT_EQ(m.SIGEINI_n, admitted);
    EXPECT_EQ(m.QVAC.records(), static_cast<std::size_t>(admitted));
  }
  // Year, month and period are compared each: a record locked to month 10, period 1 is not paid in
  // a run of month 1, period 01, although the three texts run together read the same.
  TearDown();
  SetUp();
  GLO.MES = "1";
  Lq034Module& m = procedure();
  addVacation({.leave = mar(2), .back = mar(16)});
  VAC.INDPER = "1";
  VAC.ANOP = "2026";
  VAC.MESP = "10";
  VAC.PRDP = "1";
  m.VALIDA_VAC();
  EXPECT_EQ(m.SIGEINI_n, 0);
}

// The kind filter ("TipoPag") and the additional-period modes ("PagExtras"): the entries made,
// with their type, payment mode and premium.
TEST_F(Lq034Validation, AdditionalPeriodsAndTheKindFilter) {
  struct Case {
    const char* name;
    const char* tipoPag;
    const char* pagExtras;
    const char* pagPrDi;
    const char* additional;  // VAC:INDIAD
    const char* state;
    const char* money;
    std::size_t entries;
    const char* type;
    int mode, premium;
  };
  const std::vector<Case> cases = {
      {"TipoPag E, ordinary record", "E", "", "", "", "1", "", 0, "", 0, 0},
      {"TipoPag N, additional record", "N", "", "", "X", "1", "", 0, "", 0, 0},
      {"TipoPag E, additional record, no mode", "E", "", "", "X", "1", "", 1, "N", 1, 1},
      {"E pays additional records only", "", "E", "", "", "1", "", 0, "", 0, 0},
      {"N pays no additional record", "", "N", "", "X", "1", "", 0, "", 0, 0},
      {"E, state 1", "", "E", "E", "X", "1", "", 1, "E", 3, 3},
      {"E, state 2", "", "E", "E", "X", "2", "", 0, "", 0, 0},
      {"EA, state 2", "", "EA", "", "X", "2", "", 1, "E", 3, 0},
      {"EA, in money", "", "EA", "EA", "X", "1", "1", 1, "E", 4, 4},
      {"ED, in money", "", "ED", "ED", "X", "1", "1", 1, "E", 4, 4},
      {"ED, not in money", "", "ED", "ED", "X", "1", "", 0, "", 0, 0},
      {"EP, state 1", "", "EP", "", "X", "1", "", 1, "E", 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Lq034Module& m = procedure();
    m.TBC.TIPOPAG = c.tipoPag;
    m.TBC.PAGEXTRAS = c.pagExtras;
    m.TBC.PAGPRDI = c.pagPrDi;
    // Records of state 2 are taken by their dates ("S": admitted while "RevEnVac" is off).
    addVacation({.leave = mar(2), .back = mar(16), .state = c.state,
                 .payType = *c.state == '2' ? "S" : "", .money = c.money, .moneyDays = 5});
    VAC.INDIAD = c.additional;
    m.VALIDA_VAC();
    ASSERT_EQ(m.QVAC.records(), c.entries);
    if (c.entries == 0) continue;
    m.QVAC.get(1);
    EXPECT_EQ(m.QVAC.TIPO.trim(), c.type);
    EXPECT_EQ(m.QVAC.PAGVAC, c.mode);
    EXPECT_EQ(m.QVAC.WPPRIMAV, c.premium);
  }
}

// Each row of the payment and premium table ("PagPrimPVac" x "PagVaDi"), later rows replacing
// earlier ones, with the premium adjustments after it.
TEST_F(Lq034Validation, PaymentAndPremiumRules) {
  struct Case {
    const char* rule;
    const char* paid;
    const char* state;
    const char* money;
    const char* payType;
    double daysTaken;
    std::size_t entries;
    int mode, premium;
  };
  const std::vector<Case> cases = {
      {"S", "T", "1", "", "", 0, 1, 1, 1},
      {"S", "T", "2", "", "S", 0, 1, 1, 0},  // by dates, not state 1: 0 taken differs from 15
      {"S", "T", "1", "", "", 4, 1, 1, 0},   // days taken before: the premium went with them
      {"S", "S", "1", "1", "", 0, 1, 2, 0},
      {"S", "G", "1", "1", "", 0, 1, 1, 1},  // money, then time replaces it
      {"S", "G", "3", "1", "", 0, 1, 0, 0},  // money not paid now: an entry of mode 0
      {"S", "X", "1", "", "", 0, 0, 0, 0},
      {"E", "T", "1", "", "", 0, 0, 0, 0},   // the premium flag alone, no entry
      {"P", "T", "1", "", "", 0, 1, 1, 1},
      {"P", "T", "2", "", "S", 0, 1, 1, 0},
      {"NP", "T", "1", "", "", 0, 1, 1, 0},
      {"", "T", "1", "", "", 0, 1, 1, 1},
      {"", "T", "2", "", "", 0, 0, 0, 0},    // a whole record in state 2 is not admitted
      {"", "T", "2", "", "S", 0, 1, 1, 1},
      {"", "S", "1", "1", "", 0, 1, 2, 0},
      {"", "C", "1", "1", "", 0, 1, 1, 1},
      {"", "C", "3", "1", "", 0, 1, 2, 0},
      {"", "G", "1", "", "", 0, 1, 1, 1},
      {"", "G", "1", "1", "", 0, 1, 2, 0},
      {"D", "T", "1", "", "", 7, 1, 1, 0},   // 7 taken: the limit of 7 reached before
      {"D", "T", "1", "", "", 6, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rule) + "/" + c.paid + "/" + c.state + "/" + c.money + "/" +
                 c.payType + "/" + std::to_string(c.daysTaken));
    TearDown();
    SetUp();
    Lq034Module& m = procedure();
    m.TBC.PAGPRIMPVAC = c.rule;
    m.TBC.PAGVADI = c.paid;
    validate(m, {.leave = mar(2), .back = mar(16), .state = c.state, .daysTaken = c.daysTaken,
                 .payType = c.payType, .money = c.money, .moneyDays = 5});
    ASSERT_EQ(m.QVAC.records(), c.entries);
    if (c.entries == 0) continue;
    m.QVAC.get(1);
    EXPECT_EQ(m.QVAC.PAGVAC, c.mode);
    EXPECT_EQ(m.QVAC.WPPRIMAV, c.premium);
  }
  // "PagPrDi" "S" gives a money spell the premium of mode 2.
  TearDown();
  SetUp();
  Lq034Module& m = procedure();
  m.TBC.PAGVADI = "S";
  m.TBC.PAGPRDI = "S";
  validate(m, {.leave = mar(2), .back = mar(16), .money = "1", .moneyDays = 5});
  m.QVAC.get(1);
  EXPECT_EQ(m.QVAC.WPPRIMAV, 2);
  EXPECT_EQ(m.QVAC.IND_DINERO.trim(), "1");
  EXPECT_DOUBLE_EQ(m.QVAC.DIAS_DIN, 5);
}

// The vacation figures: under "PrimaxPrd" "S" and "CtrolAno" 2026, with "PagPrimPVac" "S":
//   a first spell of 2026: its 15 days are special days (once by the premium count, once by the
//   whole record's entry: 30) and one period's premium;
//   a first spell of 2025: one first spell before the control year, one period's premium;
//   a second spell of 2026: its special days (15 + 15) and no period's premium.
// The extemporaneous review of an additional period ("PagExtras" "E", not admitted, 15 days of
// the period, 5 taken): "CF", the anniversary of the planned leave 10 March 2025 falls in the
// period: 10 extemporaneous days, the record's number; "FL" with the limit date 20 March and 3
// days in time: 15 - 5 - 3 = 7 days; "FL" without a limit date does nothing.
TEST_F(Lq034Validation, TheVacationFiguresForLaterProcedures) {
  struct Case {
    int year, cns;
    double special, firsts, periods;
  };
  for (const Case& c : std::vector<Case>{{2026, 1, 30, 0, 1}, {2025, 1, 0, 1, 1},
                                         {2026, 2, 30, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.year) + "/" + std::to_string(c.cns));
    TearDown();
    SetUp();
    Lq034Module& m = procedure();
    m.TBC.PRIMAXPRD = "S";
    m.TBC.CTROLANO = "2026";
    m.TBC.PAGPRIMPVAC = "S";
    validate(m, {.year = c.year, .cns = c.cns, .leave = mar(2), .back = mar(16)});
    EXPECT_DOUBLE_EQ(MOD.VACESP, c.special);
    EXPECT_DOUBLE_EQ(MOD.VACPCOM, c.firsts);
    EXPECT_DOUBLE_EQ(MOD.NVACTOM, c.periods);
  }
  struct Review {
    const char* rule;
    rt::Day limit;
    int due, days;
  };
  for (const Review& r : std::vector<Review>{{"CF", 0, 1, 10}, {"FL", mar(20), 1, 7},
                                              {"FL", 0, 0, 0}}) {
    SCOPED_TRACE(r.rule);
    TearDown();
    SetUp();
    Lq034Module& m = procedure();
    m.TBC.PAGEXTRAS = "E";
    m.TBC.PAGCUMP = r.rule;
    addVacation({.year = 2025, .leave = rt::date(3, 10, 2025), .back = rt::date(3, 13, 2025),
                 .state = "3", .daysTaken = 5, .daysInTime = 3});
    VAC.INDIAD = "1";
    VAC.FLIMITE = r.limit;
    m.VALIDA_VAC();
    EXPECT_EQ(MOD.VACEXTCUMP, r.due);
    EXPECT_EQ(MOD.DIASVACEXT, r.days);
    EXPECT_EQ(MOD.CNSVACEXT, r.due == 1 ? VAC.CNSVAC : 0);
  }
}

// A spell taken by its dates that returns after a period ending on 30 January 2026: paid up to
// the day after the period end, 31 January, which moves to 1 February; kept on the 31st with
// the rule "1", "Dia31SoloHrs" blank and "OperacionDia" "SR". A recorded return on the 31st
// inside a period to the 31st moves only under an operation other than "SR".
TEST_F(Lq034Validation, APaidReturnOnADay31MovesToTheNextDay) {
  struct Case {
    const char* name;
    rt::Day periodEnd, back;
    const char* rule;
    const char* onlyHours;
    const char* operation;
    rt::Day paidBack;
    int moved;
  };
  const rt::Day jan30 = rt::date(1, 30, 2026), jan31 = rt::date(1, 31, 2026);
  const rt::Day feb1 = rt::date(2, 1, 2026), feb5 = rt::date(2, 5, 2026);
  const std::vector<Case> cases = {
      {"no rule", jan30, feb5, "", "", "", feb1, 1},
      {"rule 1, SR", jan30, feb5, "1", "", "SR", jan31, 0},
      {"rule 1", jan30, feb5, "1", "", "", feb1, 2},
      {"rule 1, hours only, SR", jan30, feb5, "1", "S", "SR", feb1, 1},
      {"back on the 31st", jan31, jan31, "", "", "", feb1, 2},
      {"back on the 31st, SR", jan31, jan31, "", "", "SR", jan31, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    GLO.F_INICIAL = rt::date(1, 1, 2026);
    GLO.F_FINAL = c.periodEnd;
    Lq034Module& m = procedure();
    m.TBC.VAC31 = c.rule;
    m.TBC.DIA31SOLOHRS = c.onlyHours;
    m.TBC.OPERACIONDIA = c.operation;
    validate(m, {.leave = rt::date(1, 20, 2026), .back = c.back, .payType = "S"});
    ASSERT_EQ(m.QVAC.records(), 1u);
    m.QVAC.get(1);
    EXPECT_EQ(m.QVAC.F_SAL_R, rt::date(1, 20, 2026));
    EXPECT_EQ(m.QVAC.F_REG_R, c.paidBack);
    EXPECT_EQ(m.QVAC.F_REG_RR, c.back);
    EXPECT_EQ(m.MOVERREGRESO_n, c.moved);
  }
  // A spell that left before the period is paid from the period start.
  TearDown();
  SetUp();
  Lq034Module& m = procedure();
  validate(m, {.leave = rt::date(2, 20, 2026), .back = mar(10), .payType = "S"});
  m.QVAC.get(1);
  EXPECT_EQ(m.QVAC.F_SAL_R, mar(1));
  EXPECT_EQ(m.QVAC.FSALR_I, rt::date(2, 20, 2026));
}

// February's extra days of the commercial calendar ("Calendario" "C"): 30 less the last day of
// February for a spell that passes it. "MnjFeb" "S" needs the leave in February; "C" also takes
// a leave in January.
TEST_F(Lq034Validation, FebruaryExtraDays) {
  struct Case {
    const char* calendar;
    const char* rule;
    rt::Day leave, back;
    int days;
  };
  const std::vector<Case> cases = {
      {"C", "S", rt::date(2, 20, 2023), rt::date(3, 10, 2023), 2},
      {"C", "S", rt::date(2, 20, 2024), rt::date(3, 10, 2024), 1},  // a leap year
      {"C", "S", rt::date(1, 20, 2023), rt::date(3, 10, 2023), 0},
      {"C", "C", rt::date(1, 20, 2023), rt::date(3, 10, 2023), 2},
      {"C", "C", rt::date(3, 2, 2023), rt::date(3, 10, 2023), 0},
      {"C", "S", rt::date(2, 10, 2023), rt::date(2, 20, 2023), 0},  // back before its end
      {"", "S", rt::date(2, 20, 2023), rt::date(3, 10, 2023), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.calendar) + c.rule + rt::dayText(c.leave));
    Lq034Module& m = procedure();
    m.TBC.CALENDARIO = c.calendar;
    m.TBC.MNJFEB = c.rule;
    m.QVAC.F_SAL_R = c.leave;
    m.QVAC.F_REG_R = c.back;
    m.FEBRERO();
    EXPECT_EQ(m.sumdia_n, c.days);
  }
}

// "Calendario" blank: the valuation of one spell takes the commercial calendar as its default,
// and the February rule of the next spell still reads the variable as configured (blank: no
// extra days), the same as the first spell did: 0 February days for both spells of 20 February -
// 10 March ("MnjFeb" "S"), not 0 and then 2.
TEST_F(Lq034Validation, TheValuationsDefaultCalendarStaysInItsSpell) {
  Lq034Module& m = procedure();
  m.TBC.MNJFEB = "S";
  for (int spell = 1; spell <= 2; ++spell) {
    SCOPED_TRACE(spell);
    m.QVAC.F_SAL_R = rt::date(2, 20, 2023);
    m.QVAC.F_REG_R = rt::date(3, 10, 2023);
    m.FEBRERO();
    EXPECT_EQ(m.sumdia_n, 0);
    m.SALARIO_();
    EXPECT_TRUE(m.TBC.CALENDARIO.blank());
  }
}

}  // namespace
}  // namespace tobra::concepts::test_vacations
