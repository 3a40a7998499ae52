// LQ034, the vacation pay: the employee's vacation records paid as spells (time or money, with or
// without the vacation premium), counted in hours by day type, valued and posted under the
// concept or through another concept.
#pragma once

namespace tobra::concepts {

void LQ034();

}  // namespace tobra::concepts
