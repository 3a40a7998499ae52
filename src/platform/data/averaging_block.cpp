/*
 * Pins the parameter block's byte layout at compile time, and holds the shared block with the
 * helpers that blank it and move texts in and out of its fixed fields. The text fields carry no
 * terminating NUL, so the caller passes each field's width.
 */
#include "platform/data/averaging_block.h"

#include <cstddef>
#include <cstring>

namespace tobra {

// The block's layout is fixed byte by byte.
static_assert(offsetof(PRS_Block, CPTPAG) == 0);
static_assert(offsetof(PRS_Block, TIPO_SAL) == 4);
static_assert(offsetof(PRS_Block, AGRUP_CPT_BA) == 5);
// The preceding texts take 4 + 1 + 4 bytes, so this integer starts at 9; without packing it would
// be moved to an aligned offset.
static_assert(offsetof(PRS_Block, F_FIN) == 9);
static_assert(offsetof(PRS_Block, DIASLRPRM) == 13);
static_assert(offsetof(PRS_Block, AGRUP_CPT_BH) == 17);
static_assert(offsetof(PRS_Block, TIPCLD) == 21);
static_assert(offsetof(PRS_Block, DIASCHGSAL) == 22);
static_assert(offsetof(PRS_Block, DIASMENOS) == 26);
static_assert(offsetof(PRS_Block, TIPDMENOS) == 30);
static_assert(offsetof(PRS_Block, VAR_TOPSUB) == 31);
static_assert(offsetof(PRS_Block, VLRSUB) == 32);
static_assert(offsetof(PRS_Block, AGRUP_CPT_BSV) == 40);
static_assert(offsetof(PRS_Block, DIASBSV) == 44);
static_assert(offsetof(PRS_Block, FACTOR_BSV) == 48);
static_assert(offsetof(PRS_Block, TIPPROY) == 56);
static_assert(offsetof(PRS_Block, DIASPRY) == 57);
static_assert(offsetof(PRS_Block, AGRUP_CPT_PRY) == 61);
static_assert(offsetof(PRS_Block, POR_EXCESO) == 65);
static_assert(offsetof(PRS_Block, VLR_EXCESO) == 73);
static_assert(offsetof(PRS_Block, CLASESAL) == 81);
static_assert(offsetof(PRS_Block, EXT_AGRUP) == 82);
static_assert(offsetof(PRS_Block, EXT_APLIC) == 86);
static_assert(offsetof(PRS_Block, EXTF_FIN) == 87);
static_assert(offsetof(PRS_Block, EXT_DIAS) == 91);
static_assert(offsetof(PRS_Block, EXT_FTE) == 95);
static_assert(offsetof(PRS_Block, EXT_DIV) == 96);
static_assert(offsetof(PRS_Block, DIASAUSE) == 104);
static_assert(offsetof(PRS_Block, DEBUG) == 112);
static_assert(offsetof(PRS_Block, TIPO_PROM) == 113);
static_assert(offsetof(PRS_Block, FECHABSV) == 117);
static_assert(offsetof(PRS_Block, FECHAIBSV) == 121);
static_assert(offsetof(PRS_Block, TIPPOREXC) == 125);
// The last field: 129 + 4 bytes gives the block's 133. Inserting or resizing a field shifts those
// after it and fails these checks.
static_assert(offsetof(PRS_Block, FECHASALARIO) == 129);

PRS_Block LOCGRPPRS;

// Zeroes all bytes first, which sets the numbers to 0, then overwrites the texts with blanks. A
// text field left out of this list would hold NULs instead of blanks, and a width larger than its
// field would overwrite the next one.
void clearPrsBlock(PRS_Block& b) {
  std::memset(&b, 0, sizeof b);
  setPrsText(b.CPTPAG, 4, "");
  setPrsText(b.TIPO_SAL, 1, "");
  setPrsText(b.AGRUP_CPT_BA, 4, "");
  setPrsText(b.AGRUP_CPT_BH, 4, "");
  setPrsText(b.TIPCLD, 1, "");
  setPrsText(b.TIPDMENOS, 1, "");
  setPrsText(b.AGRUP_CPT_BSV, 4, "");
  setPrsText(b.TIPPROY, 1, "");
  setPrsText(b.AGRUP_CPT_PRY, 4, "");
  setPrsText(b.CLASESAL, 1, "");
  setPrsText(b.EXT_AGRUP, 4, "");
  setPrsText(b.EXT_APLIC, 1, "");
  setPrsText(b.EXT_FTE, 1, "");
  setPrsText(b.TIPO_PROM, 4, "");
  setPrsText(b.TIPPOREXC, 4, "");
}

// With width 4, "AB" is stored as "AB" and two blanks, and "ABCDE" as "ABCD". `field` must have
// room for `width` bytes.
void setPrsText(char* field, std::size_t width, std::string_view value) {
  std::size_t n = value.size() < width ? value.size() : width;
  std::memcpy(field, value.data(), n);
  std::memset(field + n, ' ', width - n);
}

// The padding blanks are kept: the result is `width` characters long.
std::string prsText(const char* field, std::size_t width) { return std::string(field, width); }

}  // namespace tobra
