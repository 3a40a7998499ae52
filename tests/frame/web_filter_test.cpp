// The host's "WEB" employee filter is accepted only as a condition over employee columns.
#include <gtest/gtest.h>

#include "frame/web_filter.h"

namespace tobra::frame {
namespace {

TEST(FrameWebFilter, AcceptedConditions) {
  for (const char* text : {
           "EMP.CCOSTO = '10'",
           "emp.ccosto = '10'   ",
           "EMP.AREA >= 'A' AND EMP.AREA <= 'M'",
           "(EMP.DPTO = 'VENTAS' OR EMP.DPTO = 'COMPRAS') AND NOT EMP.ESTADO = 'R'",
           "EMP.OFICIO IN ('01', '02','03')",
           "EMP.OFICIO NOT IN ('01')",
           "EMP.APELLIDO LIKE 'GAR%'",
           "EMP.FACT_PREST BETWEEN 1 AND 1.5",
           "EMP.F_RETIRO IS NULL",
           "EMP.F_RETIRO IS NOT NULL",
           "EMP.NOMBRE = 'O''BRIEN'",
           "EMP.NRO_HIJOS > -1",
           "CCOSTO <> '10'",
           "EMP.CCOSTO = EMP.DPTO",
       }) {
    SCOPED_TRACE(text);
    WebFilterCheck c = checkWebFilter(text);
    EXPECT_TRUE(c.accepted) << c.reason;
  }
}

TEST(FrameWebFilter, RefusedTexts) {
  for (const char* text : {
           "",
           "   ",
           "EMP.CCOSTO = '10'; DELETE FROM MLQ",
           "EMP.CCOSTO = '10' -- comment",
           "EMP.CCOSTO = '10' /* x */",
           "EMP.EMPLEADO IN (SELECT EMPLEADO FROM MLQ)",
           "EMP.NO_SUCH_COLUMN = '1'",
           "MLQ.VALOR > 0",
           "1 = 1",
           "EMP.CCOSTO = '10",
           "EMP.CCOSTO = '10' OR",
           "UPPER(EMP.CCOSTO) = '10'",
           "EMP.CCOSTO = \"10\"",
           "EMP.CCOSTO = '10')",
           "(EMP.CCOSTO = '10'",
           "EMP.CCOSTO",
           "EMP.CCOSTO = '1' UNION SELECT 1",
           "EMP.CCOSTO = [x]",
       }) {
    SCOPED_TRACE(text);
    WebFilterCheck c = checkWebFilter(text);
    EXPECT_FALSE(c.accepted);
    EXPECT_FALSE(c.reason.empty());
    // Every refusal the engine gives has its own words for the host's user.
    EXPECT_FALSE(c.explanation.empty());
    EXPECT_NE(c.explanation, "the condition is not one the engine accepts") << c.reason;
  }
}

// The longest condition accepted is one the run's statements have room for; one character more
// is refused before the run.
TEST(FrameWebFilter, AConditionLongerThanTheStatementsHoldIsRefused) {
  auto ofLength = [](std::size_t n) {
    const std::string head = "EMP.EMPLEADO", tail = "= EMP.EMPLEADO";
    return head + std::string(n - head.size() - tail.size(), ' ') + tail;
  };
  EXPECT_TRUE(checkWebFilter(ofLength(kWebFilterMaxLength)).accepted);
  WebFilterCheck c = checkWebFilter(ofLength(kWebFilterMaxLength + 1));
  EXPECT_FALSE(c.accepted);
  EXPECT_EQ(c.reason, "condicion demasiado larga: 9001 caracteres (a lo mas 9000)");
  EXPECT_EQ(c.explanation,
            "the condition has 9001 characters, more than the 9000 the run's statements have "
            "room for");
}

}  // namespace
}  // namespace tobra::frame
