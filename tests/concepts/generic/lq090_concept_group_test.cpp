// LQ090's concept-variable group: a field reads blank until it is written, and blank again once
// the group is cleared, whether or not it was ever read.
#include "concepts/generic/lq090/concept_group.h"

#include <gtest/gtest.h>

#include <string>

namespace tobra::concepts::lq090_detail {
namespace {

// AGRUP_CPT_AC is a fixed text of 4, AGRUPEMP one of 20, TABLAIMP a text of up to 10,
// PORCENTAJE a double.
TEST(Lq090ConceptGroup, FieldsAreBlankUntilWrittenAndAfterClearing) {
  GRPTBC group;
  EXPECT_EQ(group.text(F::AGRUP_CPT_AC), "    ");
  EXPECT_TRUE(group.blank(F::AGRUP_CPT_AC));
  EXPECT_EQ(group.text(F::AGRUPEMP), std::string(20, ' '));
  EXPECT_EQ(group.text(F::TABLAIMP), "");
  EXPECT_EQ(group.number(F::PORCENTAJE), 0);

  // A field written before it was ever read holds its written value.
  group.setText(F::TABLAIMP, "RETENCION1X");  // cut to 10
  EXPECT_EQ(group.text(F::TABLAIMP), "RETENCION1");
  // A reference taken while the field is blank follows the field's later writes.
  const std::string& grouping = group.text(F::AGRUP_CPT_AC);
  group.setText(F::AGRUP_CPT_AC, "AB");
  EXPECT_EQ(grouping, "AB  ");
  group.setNumber(F::PORCENTAJE, 12.5);

  group.setText(F::AGRUPEMP, "GRUPO DE EMPLEADOS 01");  // cut to 20
  EXPECT_EQ(group.text(F::AGRUPEMP), "GRUPO DE EMPLEADOS 0");

  group.clear();
  EXPECT_EQ(group.text(F::AGRUPEMP), std::string(20, ' '));
  EXPECT_EQ(group.text(F::AGRUP_CPT_AC), "    ");
  EXPECT_EQ(group.text(F::TABLAIMP), "");
  EXPECT_EQ(group.trimmed(F::TABLAIMP), "");
  EXPECT_EQ(group.number(F::PORCENTAJE), 0);
  group.setText(F::TABLAIMP, "T2");
  EXPECT_EQ(group.text(F::TABLAIMP), "T2");
}

}  // namespace
}  // namespace tobra::concepts::lq090_detail
