#include "platform/data/globals.h"

namespace tobra {

GLO_Globals GLO;
SYF_Globals SYF;
MEM_Globals MEM;

void resetGlobals() {
  GLO.TAB_C.free();
  SYF.QEMP.free();
  GLO = GLO_Globals{};
  SYF = SYF_Globals{};
  MEM = MEM_Globals{};
}

// Trimmed means trailing blanks removed: a marker with leading blanks is not the web front.
bool webMode() { return rt::upper(SYF.PROCESO_WEB.trim()) == "KOVA.EXE"; }

}  // namespace tobra
