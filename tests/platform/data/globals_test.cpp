// The globals of the data library: the web-front marker.
#include <gtest/gtest.h>

#include <vector>

#include "platform/data/globals.h"

namespace tobra {
namespace {

TEST(DataGlobals, WebModeMarker) {
  struct Case {
    const char* marker;
    bool web;
  };
  for (const Case& c : std::vector<Case>{{"Kova.exe", true}, {"KOVA.EXE   ", true},
                                         {"  kova.exe", false}, {"Kova", false}, {"", false},
                                         {"Kova.exe2", false}}) {
    SCOPED_TRACE(c.marker);
    SYF.PROCESO_WEB = c.marker;
    EXPECT_EQ(webMode(), c.web);
  }
  SYF.PROCESO_WEB = "";
}

}  // namespace
}  // namespace tobra
