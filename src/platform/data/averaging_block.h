// The parameter block of the salary average O_PROMSAL (LOCGRPPRS): one process-wide block that
// the vacation, premium and generic procedures fill field by field before each call of the
// average, and that the payroll function library reads. It lives in the data library, below both
// the procedures and the library, like the other module data they share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tobra {

// The parameter block of the salary-average function: 133 bytes in this exact order, no padding,
// texts blank-padded, integers little-endian (the payroll function library reads it by offset).
// Its fields are unaligned: read and write them by value, never through a reference or pointer.
#pragma pack(push, 1)
struct PRS_Block {
  char CPTPAG[4];
  char TIPO_SAL[1];
  char AGRUP_CPT_BA[4];
  std::int32_t F_FIN;
  std::int32_t DIASLRPRM;
  char AGRUP_CPT_BH[4];
  char TIPCLD[1];
  std::int32_t DIASCHGSAL;
  std::int32_t DIASMENOS;
  char TIPDMENOS[1];
  std::uint8_t VAR_TOPSUB;
  double VLRSUB;
  char AGRUP_CPT_BSV[4];
  std::int32_t DIASBSV;
  double FACTOR_BSV;
  char TIPPROY[1];
  std::int32_t DIASPRY;
  char AGRUP_CPT_PRY[4];
  double POR_EXCESO;
  double VLR_EXCESO;
  char CLASESAL[1];
  char EXT_AGRUP[4];
  char EXT_APLIC[1];
  std::int32_t EXTF_FIN;
  std::int32_t EXT_DIAS;
  char EXT_FTE[1];
  double EXT_DIV;
  double DIASAUSE;
  std::uint8_t DEBUG;
  char TIPO_PROM[4];
  std::int32_t FECHABSV;
  std::int32_t FECHAIBSV;
  char TIPPOREXC[4];
  std::int32_t FECHASALARIO;
};
#pragma pack(pop)
static_assert(sizeof(PRS_Block) == 133, "the salary-average parameter block is 133 bytes");

// Texts blank, numbers 0.
void clearPrsBlock(PRS_Block& b);
// Writes a text into a fixed field of the block, blank-padded or cut (ASCII codes only).
void setPrsText(char* field, std::size_t width, std::string_view value);
std::string prsText(const char* field, std::size_t width);

// The module's one block (cleared when the library is loaded).
extern PRS_Block LOCGRPPRS;

}  // namespace tobra
