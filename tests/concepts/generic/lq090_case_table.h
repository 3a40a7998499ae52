// LQ090's fixture with a table of cases: each case starts from a fresh fixture with
// "Agrup_Cpt_AC" AC, sets itself up, runs the procedure and checks the movements posted.
#pragma once

#include <functional>
#include <vector>

#include "concepts/generic/lq090_fixture.h"

namespace tobra::concepts {

class Lq090MovementCaseTest : public Lq090Test {
 protected:
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::vector<test::WantedMovement> want;
  };
  void runCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      startOver();
      vars({{"Agrup_Cpt_AC", "AC", "Ag"}});
      c.setUp();
      run();
      test::expectMovements(c.want, 1e-6);
    }
  }
};

}  // namespace tobra::concepts
