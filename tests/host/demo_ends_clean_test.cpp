// The demo ends clean: its report lists nothing "not paid". The food voucher (0065, benefit
// templates) names the employees it is meant for by its employee grouping and datum (BENEFICIO,
// ALIMENTACION): a member of it whose template has no row for the concept is listed, the other
// employees, whose templates the procedure asks too, are not.
#include <gtest/gtest.h>

#include <string>

#include "host/demo_copies.h"

namespace tobra::host {
namespace {

using test::command;
using test::count;

class DemoEndsClean : public test::DemoCopies {};

TEST_F(DemoEndsClean, OnlyAMemberOfTheConceptsGroupingWithoutARowIsNotPaid) {
  const std::string db = copyOfDemo("clean");
  const std::vector<std::string> march = {"run",     "--db", db,     "--type", "01", "--class",
                                          "MEN",     "--year", "2026", "--month", "3",
                                          "--period", "1",    "--yes"};
  test::Result r = command(march);
  ASSERT_EQ(r.status, kExitDone) << r.err;
  EXPECT_EQ(count(r.out, "Not paid"), 0) << r.out;
  // 1001 joins the grouping the voucher is meant for, without a row in her template.
  load(db, "INSERT INTO OGR (OFICIO, AGRUPACION, DATO, DESCRIPCION) VALUES"
           " ('1001', 'BENEFICIO', 'ALIMENTACION', 'BONO DE ALIMENTACION');\n");
  r = command(march);
  ASSERT_EQ(r.status, kExitDone) << r.err;
  EXPECT_NE(r.out.find("    0065 BONO DE ALIMENTACION             1 employee: 1001\n"),
            std::string::npos)
      << r.out;
}

}  // namespace
}  // namespace tobra::host
