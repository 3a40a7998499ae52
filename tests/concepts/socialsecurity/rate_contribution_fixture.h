// The fixture of the rate-table contributions' tests (LQ081, LQ021, LQ067), called as the concept
// loop calls them: employee E1 of the half-monthly payroll Q/N (15 days of 8 hours, 240 hours a
// month), the first half of March 2026 unless a case moves to the second; his datum of the
// employee grouping APORTES is the concept entry's; the entry names the procedure and its rate
// table. The employee's movements of the run are rows of MLQ, his earlier liquidations rows of
// ACU paid on 15 March (the first half-month's close).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::test {

// A concept variable of the concept under test: name, value, kind and subkey ("No" or "Ag").
struct Var {
  std::string name, value, kind = "No";
};

// A movement the procedure posted: its concept, its type and its value; no concept: nothing.
struct Posting {
  std::string concepto;
  std::string tipo;
  double valor = 0;
};

class RateContributionTest : public DbTest {
 protected:
  RateContributionTest(std::string conceptCode, std::string policy, std::string datum)
      : conceptCode_(std::move(conceptCode)),
        policy_(std::move(policy)),
        datum_(std::move(datum)) {}

  void SetUp() override {
    DbTest::SetUp();
    salariedEmployee("Q", 15);
    ASSERT_EQ(EMP.add(), data::kNoError);
    VSY.clear();
    NOM.clear();
    half(1);
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = conceptCode_;
    GLO.TAB_C.Tipo = "2";
    GLO.TAB_C.Pol_Period = policy_;
    GLO.TAB_C.Agrup_Trab = "APORTES";
    GLO.TAB_C.Dato = datum_;
    GLO.TAB_C.Tabla = "T1";
    GLO.TAB_N.free();
    GLO.N_NVN = 0;
    exec("INSERT INTO OGR (OFICIO, AGRUPACION, DATO) VALUES ('E1', 'APORTES', '" + datum_ + "')");
  }
  void TearDown() override {
    GLO.TAB_C.free();
    GLO.TAB_N.free();
    DbTest::TearDown();
  }
  void startOver() {
    TearDown();
    SetUp();
  }

  // Half-month `n` of March 2026 (period 0n), the run identity Q/N.
  static void half(int n) {
    setRunIdentity("Q", "N", "2026", "03", n == 1 ? "01" : "02");
    GLO.F_I = rt::date(3, 1, 2026);
    GLO.F_F = rt::date(3, 31, 2026);
    GLO.F_INICIAL = rt::date(3, n == 1 ? 1 : 16, 2026);
    GLO.F_FINAL = rt::date(3, n == 1 ? 15 : 31, 2026);
    GLO.PRDACT = n;
  }
  void vars(const std::vector<Var>& list) const {
    for (const Var& v : list) conceptVariable(conceptCode_, v.name, v.value, v.kind);
  }
  // A movement of the employee in this run.
  static void earned(const char* conceptCode, double value, double hours = 0) {
    addMovement({GLO.TIPO_NOM.trim(), GLO.CLASE_NOM.trim(), GLO.ANO.trim(), GLO.MES.trim(),
                 GLO.PRD.trim(), "E1", conceptCode, "", hours, value, 0});
  }
  // A liquidation of the first half-month, paid on 15 March.
  static void earlier(const char* conceptCode, double value, double hours = 0) {
    addAccrual({"E1", "Q", "N", "2026", "03", "01", conceptCode, rt::date(3, 15, 2026), hours,
                value});
  }
  // A novelty of the concept: operation "2" is a value carried in, blank a reported value.
  void novelty(const char* operation, double value) const {
    GLO.TAB_N.clearBuffer();
    GLO.TAB_N.CONCEPTO = conceptCode_;
    GLO.TAB_N.OPERACION = operation;
    GLO.TAB_N.VALOR = value;
    GLO.TAB_N.add();
    GLO.N_NVN = static_cast<std::int32_t>(GLO.TAB_N.records());
  }
  // The movements of the concept, and of its refund concept, in posting order.
  std::vector<Posting> posted(const std::string& refundConcept = "") const {
    std::vector<Posting> out;
    static thread_local MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ WHERE MLQ.CONCEPTO IN ('" + conceptCode_ + "', '" +
                        refundConcept + "') ORDER BY MLQ.CNSMLQ");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      out.push_back({reader.CONCEPTO.trim(), reader.TIPO_C.trim(), reader.VALOR});
    return out;
  }
  // Exactly the posting `want` (none when its concept is empty).
  void expectPosted(const Posting& want, const std::string& refundConcept = "") const {
    const std::vector<Posting> got = posted(refundConcept);
    if (want.concepto.empty()) {
      EXPECT_TRUE(got.empty()) << got.front().concepto << " " << got.front().valor;
      return;
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].concepto, want.concepto);
    EXPECT_EQ(got[0].tipo, want.tipo);
    EXPECT_NEAR(got[0].valor, want.valor, 1e-6);
  }
  // The value posted under the concept, 0 when nothing was.
  double contribution() const {
    const std::vector<Posting> got = posted();
    EXPECT_LE(got.size(), 1u);
    return got.empty() ? 0 : got[0].valor;
  }
  int tracesWith(const std::string& part) { return countContaining(traceRows(), part); }

  const std::string conceptCode_;
  const std::string policy_;
  const std::string datum_;
};

}  // namespace tobra::test
