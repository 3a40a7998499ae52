#include "platform/runtime/read_only_image.h"

#include <link.h>

#include <cstddef>
#include <cstdint>

namespace tobra::rt {

namespace {

// The read-only memory of the program's own image and of the library holding this code (their
// code and constant data, the string literals of the procedures among them): bytes there never
// change while the process lives, and neither object can be unloaded while this code runs.
// Found once, from the program headers of the loaded objects: the span of each object's
// leading segments that are not writable.
struct Span {
  std::uintptr_t begin = 0, end = 0;
  bool holds(std::uintptr_t from, std::size_t size) const {
    return from >= begin && from <= end && size <= end - from;
  }
};
struct ReadOnlyImage {
  Span program, library;
  bool first = true;
};

bool holdsThisCode(const Span& span);

int spanOfObject(dl_phdr_info* info, std::size_t, void* data) {
  auto& image = *static_cast<ReadOnlyImage*>(data);
  Span span;
  bool any = false;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD) continue;
    if ((ph.p_flags & PF_W) != 0) break;  // the writable data follows the read-only segments
    const std::uintptr_t from = info->dlpi_addr + ph.p_vaddr;
    if (!any) span.begin = from;
    any = true;
    span.end = from + ph.p_memsz;
  }
  if (image.first) image.program = span;  // the first object reported is the program itself
  else if (any && holdsThisCode(span)) image.library = span;
  image.first = false;
  return 0;
}

const ReadOnlyImage& readOnlyImage() {
  static const ReadOnlyImage image = [] {
    ReadOnlyImage found;
    dl_iterate_phdr(spanOfObject, &found);
    return found;
  }();
  return image;
}

bool holdsThisCode(const Span& span) {
  return span.holds(reinterpret_cast<std::uintptr_t>(&readOnlyImage), 1);
}

}  // namespace

bool inReadOnlyImage(std::string_view text) {
  const ReadOnlyImage& image = readOnlyImage();
  const auto from = reinterpret_cast<std::uintptr_t>(text.data());
  return image.program.holds(from, text.size()) || image.library.holds(from, text.size());
}

}  // namespace tobra::rt
