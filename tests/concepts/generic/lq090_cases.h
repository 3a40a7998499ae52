// A table of LQ090 cases, each run from a fresh fixture and checked against the movements with
// their entry types (the net-pay and contribution-base methods post under other concepts and
// types).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "concepts/generic/lq090_fixture.h"
#include "platform/data/tables/movements.h"

namespace tobra::concepts {

// One posted movement with its entry type.
struct TypedMovement {
  std::string concepto, tipo;
  double valor = 0;
};

inline std::vector<TypedMovement> typedMovements() {
  std::vector<TypedMovement> out;
  static thread_local MLQ_Table reader;
  int rc = reader.sql("SELECT * FROM MLQ ORDER BY MLQ.CNSMLQ");
  while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
    out.push_back({reader.CONCEPTO.trim(), reader.TIPO_C.trim(), reader.VALOR});
  return out;
}

struct Lq090Case {
  const char* name;
  std::function<void()> setUp;
  std::vector<TypedMovement> want;
};

class Lq090CaseTest : public Lq090Test {
 protected:
  // An amount (and hours) of `code` liquidated earlier in June (paid on the 5th).
  static void paidInJune(const std::string& code, double value, double hours = 0) {
    test::addAccrual({"E1", "M", "N", "2026", "05", "02", code, rt::date(6, 5, 2026), hours, value});
  }
  // Each case from a fresh fixture: `common`, the case's rows, one call of the procedure; values
  // to the cent.
  void runCases(const std::vector<Lq090Case>& cases, const std::function<void()>& common) {
    for (const Lq090Case& c : cases) {
      SCOPED_TRACE(c.name);
      startOver();
      common();
      c.setUp();
      run();
      const std::vector<TypedMovement> got = typedMovements();
      ASSERT_EQ(got.size(), c.want.size());
      for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].concepto, c.want[i].concepto);
        EXPECT_EQ(got[i].tipo, c.want[i].tipo);
        EXPECT_NEAR(got[i].valor, c.want[i].valor, 0.005);
      }
    }
  }
};

}  // namespace tobra::concepts
