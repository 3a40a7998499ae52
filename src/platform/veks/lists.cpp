/*
 * Cuts a comma list into items through views of the caller's text and appends them to GLO:QTX.
 */
#include "platform/veks/lists.h"

#include "platform/data/globals.h"

namespace tobra::veks {

void O_BUSCAGR(TextArg list, std::int32_t maximum) {
  std::string_view v = rt::trimView(list.view());
  if (v.size() >= 2 && v.front() == '(' && v.back() == ')') v = v.substr(1, v.size() - 2);
  std::int32_t added = 0;
  std::size_t pos = 0;
  while (added < maximum && pos <= v.size()) {
    std::size_t comma = v.find(',', pos);
    if (comma == std::string_view::npos) comma = v.size();
    std::string_view item = rt::trimView(v.substr(pos, comma - pos));
    if (item.size() >= 2 && item.front() == '\'' && item.back() == '\'')
      item = item.substr(1, item.size() - 2);
    if (!rt::isBlank(item)) {
      GLO.QTX.clearBuffer();
      GLO.QTX.TEXTO = item;
      GLO.QTX.add();
      ++added;
    }
    // The last item has comma == v.size(), so pos becomes size + 1 and the loop ends; blank items
    // do not use up `maximum`.
    pos = comma + 1;
  }
  VEKS_LOG("O_BUSCAGR", {logArg(list), logArg(maximum)}, logArg(added));
}

}  // namespace tobra::veks
