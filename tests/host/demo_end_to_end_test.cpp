// The demo company end to end: the command loads data/demo into a fresh database, runs the
// monthly payroll 01/MEN (period 01, 1-31 March 2026) and the half-monthly payroll 02/QUI
// (period 02, 16-31 March 2026), and its JSON report is read back and checked against values
// worked out by hand from the demo rows.
//
// Common ground of the hand work (data/demo):
//   - TNM 01: 30 days of 8 hours; TNM 02: 15 days of 8 hours; both payrolls on the commercial
//     calendar (NOM:CALENDARIO "C"); no working-day code (factor 1), salary-history factor 1.
//   - Hourly salary = HSL:SALARIO of one period / (TNM:DIAS_P x TNM:HRS_DIA).
//   - Basic salary (0001) of an employee liquidated before (EMP:IND_P_LIQ "1") with no vacation,
//     no salary change and no concept variable of its own: TNM:DIAS_P days x 8 hours, nothing
//     subtracted (the system grouping of non-worked concepts VSY:AGR_CP_B is not configured),
//     value = hours x hourly salary, not rounded (no rounding code).
//   - Hours-based concepts (LQ002, "LiqIndv" "N"): the novelty hours x hourly salary x the
//     concept's factor (CPT:FACTOR), in the novelty's cost centre.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/command.h"

namespace tobra::host {
namespace {

namespace fs = std::filesystem;

// A JSON value, enough to read the report: an array's elements, or an object's members with
// their names (names[i] names items[i]).
struct Json {
  enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
  double number = 0;
  std::string text;
  std::vector<std::string> names;
  std::vector<Json> items;

  // The member called `name`; a null value when there is none.
  const Json& operator[](const std::string& name) const {
    static const Json none;
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return items[i];
    return none;
  }
};

// A strict reader: false when the text is not one well-formed JSON value.
class JsonReader {
 public:
  explicit JsonReader(const std::string& s) : s_(s) {}
  bool read(Json& out) {
    if (!value(out)) return false;
    space();
    return p_ == s_.size();
  }

 private:
  void space() {
    while (p_ < s_.size() && std::string(" \t\r\n").find(s_[p_]) != std::string::npos) ++p_;
  }
  bool literal(const char* word) {
    std::string w(word);
    if (s_.compare(p_, w.size(), w) != 0) return false;
    p_ += w.size();
    return true;
  }
  bool string(std::string& out) {
    if (p_ >= s_.size() || s_[p_] != '"') return false;
    for (++p_; p_ < s_.size(); ++p_) {
      char c = s_[p_];
      if (c == '"') {
        ++p_;
        return true;
      }
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (++p_ >= s_.size()) return false;
      switch (s_[p_]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'u':
          if (p_ + 4 >= s_.size()) return false;
          out += static_cast<char>(std::strtol(s_.substr(p_ + 1, 4).c_str(), nullptr, 16));
          p_ += 4;
          break;
        default: return false;
      }
    }
    return false;
  }
  bool value(Json& out) {
    space();
    if (p_ >= s_.size()) return false;
    char c = s_[p_];
    if (c == '{') {
      out.kind = Json::Kind::Object;
      ++p_;
      space();
      if (p_ < s_.size() && s_[p_] == '}') return ++p_, true;
      for (;;) {
        std::string name;
        space();
        if (!string(name)) return false;
        space();
        if (p_ >= s_.size() || s_[p_++] != ':') return false;
        out.names.push_back(name);
        out.items.emplace_back();
        if (!value(out.items.back())) return false;
        space();
        if (p_ < s_.size() && s_[p_] == ',') { ++p_; continue; }
        return p_ < s_.size() && s_[p_++] == '}';
      }
    }
    if (c == '[') {
      out.kind = Json::Kind::Array;
      ++p_;
      space();
      if (p_ < s_.size() && s_[p_] == ']') return ++p_, true;
      for (;;) {
        out.items.emplace_back();
        if (!value(out.items.back())) return false;
        space();
        if (p_ < s_.size() && s_[p_] == ',') { ++p_; continue; }
        return p_ < s_.size() && s_[p_++] == ']';
      }
    }
    if (c == '"') {
      out.kind = Json::Kind::String;
      return string(out.text);
    }
    if (literal("true") || literal("false")) return out.kind = Json::Kind::Bool, true;
    if (literal("null")) return true;
    const char* start = s_.c_str() + p_;
    char* end = nullptr;
    out.number = std::strtod(start, &end);
    if (end == start) return false;
    out.kind = Json::Kind::Number;
    p_ += static_cast<std::size_t>(end - start);
    return true;
  }

  const std::string& s_;
  std::size_t p_ = 0;
};

// The report prints amounts with two decimals: a value worked out to more decimals is met
// within a cent.
constexpr double kCent = 0.01;

class DemoEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("tobra-e2e-test-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    std::ostringstream out, err;
    status_ = runCommand({"demo", "--db", (dir_ / "demo.db").string(), "--json"}, out, err, nullptr);
    out_ = out.str();
    err_ = err.str();
    parsed_ = JsonReader(out_).read(reports_);
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void SetUp() override {
    ASSERT_EQ(status_, kExitDone) << err_;
    ASSERT_TRUE(parsed_) << "the demo's report is not well-formed JSON:\n" << out_.substr(0, 400);
    ASSERT_EQ(reports_.kind, Json::Kind::Array);
    ASSERT_EQ(reports_.items.size(), 2u);
  }
  // The report of the monthly (0) or the half-monthly (1) payroll.
  static const Json& report(std::size_t i) { return reports_.items[i]; }
  static const Json* employee(const Json& report, const std::string& code) {
    for (const Json& e : report["employees"].items)
      if (e["employee"].text == code) return &e;
    return nullptr;
  }

  static fs::path dir_;
  static int status_;
  static std::string out_, err_;
  static bool parsed_;
  static Json reports_;
};
fs::path DemoEndToEnd::dir_;
int DemoEndToEnd::status_ = -1;
std::string DemoEndToEnd::out_, DemoEndToEnd::err_;
bool DemoEndToEnd::parsed_ = false;
Json DemoEndToEnd::reports_;

TEST_F(DemoEndToEnd, EachReportNamesItsPayrollAndPeriod) {
  struct Case {
    const char *type, *cls, *name, *period;
    std::size_t employees;
  };
  const std::vector<Case> cases = {{"01", "MEN", "NOMINA MENSUAL ADMINISTRATIVOS", "01", 12},
                                   {"02", "QUI", "NOMINA QUINCENAL PLANTA", "02", 8}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.cls);
    const Json& p = report(i)["payroll"];
    EXPECT_EQ(p["type"].text, c.type);
    EXPECT_EQ(p["class"].text, c.cls);
    EXPECT_EQ(p["name"].text, c.name);
    EXPECT_EQ(p["year"].text, "2026");
    EXPECT_EQ(p["month"].text, "03");
    EXPECT_EQ(p["period"].text, c.period);
    EXPECT_EQ(report(i)["employees"].items.size(), c.employees);
    EXPECT_EQ(report(i)["totals"]["employees"].number, static_cast<double>(c.employees));
  }
}

TEST_F(DemoEndToEnd, HandWorkedEmployeesGetTheirMovementsAndTotals) {
  struct Movement {
    const char* code;
    double hours, value;
    const char *costCentre, *kind;
  };
  struct Case {
    std::size_t payroll;
    const char* employee;
    std::vector<Movement> movements;  // in the report's order: priority, then concept
    double earnings, deductions, net;
  };
  const std::vector<Case> cases = {
      // 1003, monthly, hired on 16 March (EMP:IND_P_LIQ blank), salary 2,200,000 from that day:
      // hourly 2,200,000 / (30 x 8) = 9,166.666...; paid from the hiring date to the period end,
      // commercial calendar: 16 to 30 March (the 31st is not paid) = 15 days x 8 = 120 h. The
      // salary row of the 16th is a change inside the period with no salary before it: the
      // hours before it are none, all 120 h are valued at the new hourly salary.
      //   0001: 120 x 9,166.666... = 1,100,000.
      {0, "1003", {{"0001", 120, 1100000, "200", "1"}}, 1100000, 0, 1100000},
      // 1004, monthly, retires on 20 March without a final settlement ("liq:CtrolRet" "S"),
      // salary 3,600,000: hourly 3,600,000 / 240 = 15,000; the period ends on the retirement
      // date: commercial days 1 to 20 March = 20 x 8 = 160 h.
      //   0001: 160 x 15,000 = 2,400,000.
      //   0010 (factor 1.25): 6 h x 15,000 x 1.25 = 112,500.
      //   earnings 2,400,000 + 112,500 = 2,512,500.
      {0, "1004",
       {{"0001", 160, 2400000, "200", "1"}, {"0010", 6, 112500, "200", "1"}},
       2512500, 0, 2512500},
      // 1007, monthly, salary 1,750,905: hourly 1,750,905 / (30 x 8) = 7,295.4375.
      //   0001: 30 days x 8 = 240 h; 240 x 7,295.4375 = 1,750,905.
      //   0010 (factor 1.25): 12 h x 7,295.4375 x 1.25 = 109,431.5625.
      //   0011 (factor 1.75):  4 h x 7,295.4375 x 1.75 =  51,068.0625.
      //   earnings 1,750,905 + 109,431.5625 + 51,068.0625 = 1,911,404.625; no deduction.
      {0, "1007",
       {{"0001", 240, 1750905, "200", "1"},
        {"0010", 12, 109431.5625, "200", "1"},
        {"0011", 4, 51068.0625, "200", "1"}},
       1911404.625, 0, 1911404.625},
      // 1008, monthly, salary 1,750,905: hourly 7,295.4375; 16 h of unpaid absence (0090, a
      // deduction of factor 1): the basic salary keeps its 240 h (nothing is subtracted from it)
      // and the absence is deducted on its own.
      //   0001: 240 x 7,295.4375 = 1,750,905.
      //   0090: 16 h x 7,295.4375 x 1 = 116,727.
      //   net 1,750,905 - 116,727 = 1,634,178.
      {0, "1008",
       {{"0001", 240, 1750905, "100", "1"}, {"0090", 16, 116727, "100", "2"}},
       1750905, 116727, 1634178},
      // 1010, monthly, salary 6,800,000: 0001 240 h (30 days x 8) x 6,800,000 / 240 = 6,800,000.
      // Withholding 0400 (procedure 1, data/demo/09-withholding.sql): the month's labour income
      // (grouping RTOR: the basic salary) 6,800,000 = 129.84 UVT of 52,374, in the bracket of
      // 95 to 150 UVT at 19 %: (6,800,000 - 95 x 52,374) x 0.19 = 1,824,470 x 0.19 = 346,649.30,
      // to units 346,649, to the nearest thousand ("REDONDEO" "M") 347,000.
      {0, "1010",
       {{"0001", 240, 6800000, "100", "1"}, {"0400", 0, 347000, "100", "2"}},
       6800000, 347000, 6453000},
      // 1006, monthly, salary 45,000,000 = 859.20 UVT, in the bracket of 640 to 945 UVT at 35 %
      // plus 162 UVT: (45,000,000 - 640 x 52,374) x 0.35 + 162 x 52,374
      // = 11,480,640 x 0.35 + 8,484,588 = 12,502,812, to the nearest thousand 12,503,000.
      {0, "1006",
       {{"0001", 240, 45000000, "100", "1"}, {"0400", 0, 12503000, "100", "2"}},
       45000000, 12503000, 32497000},
      // 2002, half-monthly, salary of the half-month 875,452.50: hourly 875,452.50 / (15 x 8)
      // = 7,295.4375.
      //   0001: 15 days x 8 = 120 h; 120 x 7,295.4375 = 875,452.50.
      //   0010 (factor 1.25): 10 h x 7,295.4375 x 1.25 = 91,192.96875.
      //   0012 (factor 0.35): 20 h x 7,295.4375 x 0.35 = 51,068.0625.
      //   earnings 875,452.50 + 91,192.96875 + 51,068.0625 = 1,017,713.53125; no deduction.
      {1, "2002",
       {{"0001", 120, 875452.50, "200", "1"},
        {"0010", 10, 91192.96875, "200", "1"},
        {"0012", 20, 51068.0625, "200", "1"}},
       1017713.53125, 0, 1017713.53125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.employee);
    const Json* e = employee(report(c.payroll), c.employee);
    ASSERT_NE(e, nullptr);
    const std::vector<Json>& got = (*e)["movements"].items;
    ASSERT_EQ(got.size(), c.movements.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      const Movement& want = c.movements[i];
      SCOPED_TRACE(want.code);
      EXPECT_EQ(got[i]["concept"].text, want.code);
      EXPECT_NEAR(got[i]["hours"].number, want.hours, kCent);
      EXPECT_NEAR(got[i]["value"].number, want.value, kCent);
      EXPECT_EQ(got[i]["cost_centre"].text, want.costCentre);
      EXPECT_EQ(got[i]["kind"].text, want.kind);
    }
    EXPECT_NEAR((*e)["earnings"].number, c.earnings, kCent);
    EXPECT_NEAR((*e)["deductions"].number, c.deductions, kCent);
    EXPECT_NEAR((*e)["net"].number, c.net, kCent);
  }
}

// 12 monthly employees (the hire 1003, the retirement 1004 and 1009, on vacation from 9 March,
// included: each works some days of the period) and 8 half-monthly ones.
TEST_F(DemoEndToEnd, EveryEmployeeOfEachPayrollGetsOneBasicSalaryMovement) {
  for (std::size_t i = 0; i < 2; ++i) {
    const std::vector<Json>& employees = report(i)["employees"].items;
    ASSERT_EQ(employees.size(), i == 0 ? 12u : 8u);
    for (const Json& e : employees) {
      SCOPED_TRACE(e["employee"].text);
      int basic = 0;
      for (const Json& m : e["movements"].items) {
        if (m["concept"].text != "0001") continue;
        ++basic;
        EXPECT_EQ(m["kind"].text, "1");
        EXPECT_GT(m["hours"].number, 0);
        EXPECT_GT(m["value"].number, 0);
      }
      EXPECT_EQ(basic, 1);
    }
  }
}

TEST_F(DemoEndToEnd, ConceptsNobodyGotAreListedAsNotLiquidated) {
  // The procedures LQ29N (0020), LQ26A (0050) and LQ67S (0300, 0310) are not built: nobody gets
  // those concepts. Of the hours-based concepts only those without a novelty in the payroll are
  // missing: the monthly novelties give 0010, 0011, 0013 and 0090, the half-monthly ones 0010,
  // 0012 and 0090. The withholding (0400) is paid by the monthly employees above 95 UVT; every
  // half-monthly employee earns less.
  const std::vector<std::set<std::string>> expected = {
      {"0012", "0020", "0050", "0300", "0310"},
      {"0011", "0013", "0020", "0050", "0300", "0310", "0400"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i == 0 ? "monthly" : "half-monthly");
    std::set<std::string> listed;
    for (const Json& c : report(i)["not_liquidated"].items) {
      listed.insert(c["concept"].text);
      if (c["concept"].text == "0400") {  // listed with its description and policy
        EXPECT_EQ(c["description"].text, "RETENCION EN LA FUENTE");
        EXPECT_EQ(c["policy"].text, "LQ074");
      }
    }
    EXPECT_EQ(listed, expected[i]);
  }
}

}  // namespace
}  // namespace tobra::host
