// Conversions between record fields and column values, one set per field kind and width.
// Included by table.h: the table declarations instantiate them for their own widths.
#pragma once

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace tobra::data {

namespace detail {


// A null and an empty text both come out as "", so a caller that must tell them apart has to look
// at the type first.
inline std::string valueAsText(const ColumnView& v) {
  switch (v.type) {
    case Value::Type::Null: return "";
    case Value::Type::Int: return std::to_string(v.i);
    case Value::Type::Real: return rt::numberText(v.r);
    case Value::Type::Text: return std::string(v.s);
  }
  return "";
}

// A real that is not finite reads as 0, as a null does, so sums over loaded fields are not spoiled
// by a NaN.
inline double valueAsReal(const ColumnView& v) {
  switch (v.type) {
    case Value::Type::Null: return 0.0;
    case Value::Type::Int: return static_cast<double>(v.i);
    case Value::Type::Real: return std::isfinite(v.r) ? v.r : 0.0;
    case Value::Type::Text: return rt::toNumber(v.s);
  }
  return 0.0;
}

inline long long valueAsInt(const ColumnView& v) {
  switch (v.type) {
    case Value::Type::Null: return 0;
    case Value::Type::Int: return v.i;
    case Value::Type::Real: {
      double t = std::trunc(v.r);
      // trunc leaves NaN and the infinities as they are, so they are turned into 0 before the
      // comparisons and the cast. Ordinary reals drop their fraction toward zero: 2.9 gives 2 and
      // -2.9 gives -2.
      if (!std::isfinite(t)) return 0;
      if (t > static_cast<double>(LLONG_MAX)) return LLONG_MAX;
      if (t < static_cast<double>(LLONG_MIN)) return LLONG_MIN;
      return static_cast<long long>(t);
    }
    case Value::Type::Text: return static_cast<long long>(std::trunc(rt::toNumber(v.s)));
  }
  return 0;
}

// Brings a wide integer into the field's type by holding it at the nearest limit instead of
// letting it wrap. For a 16-bit field 70000 becomes 32767; for an unsigned 8-bit one -5 becomes 0.
template <class I>
inline I narrow(long long v) {
  if (v > static_cast<long long>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
  if (v < static_cast<long long>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
  return static_cast<I>(v);
}

// A stored date: 'YYYYMMDD' (possibly followed by a time), or an integer yyyymmdd.
inline rt::Day dayFromValue(const ColumnView& v) {
  if (v.type == Value::Type::Text) {
    // Only the first eight characters count, so a date followed by a time gives the same day as
    // the date alone. A shorter text gives day 0, the value the date kinds store as null.
    std::string_view s = v.s.substr(0, 8);
    if (s.size() != 8) return 0;
    return rt::parseDateYmd(s);
  }
  if (v.type != Value::Type::Int) return 0;
  if (v.i < 10000000 || v.i > 99999999) return 0;  // not eight digits
  char digits[8];
  long long n = v.i;
  // Fills the digits from the right, last one first: 20240315 puts '5' at index 7 and ends with
  // '2' at index 0. The range test above guarantees exactly eight digits, so no place is left
  // unset or zero-padded.
  for (int k = 7; k >= 0; --k, n /= 10) digits[k] = static_cast<char>('0' + n % 10);
  return rt::parseDateYmd(std::string_view(digits, 8));
}

// Reads the parts at fixed positions and does not look at the separators. 17 characters reach the
// end of the seconds; hundredths are read only from 20 on. "20240315 08:30:05.25" gives 8, 30, 5
// and 25. A character that is not a digit makes its part -1, and one such part turns the whole
// time into 0.
inline rt::Time timeFromValue(const ColumnView& v) {
  if (v.type != Value::Type::Text || v.s.size() < 17) return 0;
  // 'YYYYMMDD HH:MM:SS[.cc]'
  auto num = [&](std::size_t at, std::size_t n) {
    int r = 0;
    for (std::size_t k = at; k < at + n && k < v.s.size(); ++k) {
      char c = v.s[k];
      if (c < '0' || c > '9') return -1;
      r = r * 10 + (c - '0');
    }
    return r;
  };
  int h = num(9, 2), m = num(12, 2), sec = num(15, 2);
  int cs = v.s.size() >= 20 ? num(18, 2) : 0;
  if (h < 0 || m < 0 || sec < 0 || cs < 0) return 0;
  return rt::makeTime(h, m, sec, cs);
}

// Pads to at least two digits. The 8-byte buffer limits the result to seven characters, which the
// room reserved for a date and time relies on.
inline std::string two(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

// A day (not 0) as its column stores it, yyyymmdd, written into `out` (room for rt::kYmdRoom)
// as rt::formatDateYmd writes it. The last few days written by the thread are kept with their
// text: the date columns of a run's rows hold nearly all the same few days (the period's), and
// working out the calendar date of the day number for each of them showed in the writes.
inline std::size_t storedDay(rt::Day d, char* out) {
  struct Kept {
    rt::Day day;
    std::size_t n;  // 0: nothing kept here yet
    char text[rt::kYmdRoom];
  };
  static thread_local Kept kept[4] = {};
  static thread_local unsigned next = 0;
  // The slots belong to the thread, so no lock is needed. Four entries are few enough to search
  // one by one.
  for (const Kept& k : kept) {
    if (k.n != 0 && k.day == d) {
      std::memcpy(out, k.text, k.n);
      return k.n;
    }
  }
  const std::size_t n = rt::formatDateYmd(d, out);
  // An empty result is not kept, because a length of 0 marks a free slot. The slots are refilled
  // in turn, so a fifth different day replaces the oldest entry.
  if (n != 0 && n <= rt::kYmdRoom) {
    Kept& k = kept[next++ % 4];
    k.day = d;
    k.n = n;
    std::memcpy(k.text, out, n);
  }
  return n;
}

// Nothing checks the cast: the pointer must address a field of exactly the type that the column's
// kind stands for.
template <class T> inline T& as(void* p) { return *static_cast<T*>(p); }
template <class T> inline const T& as(const void* p) { return *static_cast<const T*>(p); }

// Declared without a body, so asking for a kind that has no specialisation below fails at compile
// time.
template <Kind K, std::size_t W> struct OpsImpl;

// Shared by the two text kinds. Trailing blanks are cut on the way to the database, so "AB  " is
// stored, bound and compared as "AB".
template <std::size_t W, bool F> struct TextOps {
  using T = rt::Text<W, F>;
  static Value store(const void* f) { return Value::text(rt::rtrim(as<T>(f).raw())); }
  static void bind(Statement& st, int index, const void* f, bool copy) {
    st.bindText(index, rt::rtrimView(as<T>(f).raw()), copy);
  }
  static void load(void* f, const ColumnView& v) {
    if (v.type == Value::Type::Text) as<T>(f) = v.s;
    else as<T>(f) = valueAsText(v);
  }
  static void clear(void* f) { as<T>(f).clear(); }
  static std::string text(const void* f) { return as<T>(f).str(); }
  // Gives the same trimmed view that bind sends, so a key compared in memory sees the text the
  // database would see.
  static std::string_view boundText(const void* f) { return rt::rtrimView(as<T>(f).raw()); }
};
template <std::size_t W> struct OpsImpl<Kind::Text, W> : TextOps<W, false> {
  static void lowest(void* f) { TextOps<W, false>::clear(f); }
};
template <std::size_t W> struct OpsImpl<Kind::FText, W> : TextOps<W, true> {
  static void lowest(void* f) { TextOps<W, true>::clear(f); }
};

template <std::size_t W> struct OpsImpl<Kind::Real, W> {
  static Value store(const void* f) {
    double d = as<double>(f);
    return Value::real(std::isfinite(d) ? d : 0.0);
  }
  static void bind(Statement& st, int index, const void* f, bool) {
    double d = as<double>(f);
    st.bindReal(index, std::isfinite(d) ? d : 0.0);
  }
  static void load(void* f, const ColumnView& v) { as<double>(f) = valueAsReal(v); }
  static void clear(void* f) { as<double>(f) = 0.0; }
  // The most negative finite double; numeric_limits<double>::min() would be the smallest positive
  // one.
  static void lowest(void* f) { as<double>(f) = -std::numeric_limits<double>::max(); }
  static std::string text(const void* f) { return rt::numberText(as<double>(f)); }
};

// Loading goes through valueAsInt and then narrow, so a text or real column also fills an integer
// field, held within that field's limits.
template <class I> struct IntOps {
  static Value store(const void* f) { return Value::integer(as<I>(f)); }
  static void bind(Statement& st, int index, const void* f, bool) { st.bindInt(index, as<I>(f)); }
  static void load(void* f, const ColumnView& v) { as<I>(f) = narrow<I>(valueAsInt(v)); }
  static void clear(void* f) { as<I>(f) = 0; }
  static void lowest(void* f) { as<I>(f) = std::numeric_limits<I>::min(); }
  static std::string text(const void* f) { return std::to_string(as<I>(f)); }
};
template <std::size_t W> struct OpsImpl<Kind::Long, W> : IntOps<std::int32_t> {};
template <std::size_t W> struct OpsImpl<Kind::Short, W> : IntOps<std::int16_t> {};
template <std::size_t W> struct OpsImpl<Kind::Byte, W> : IntOps<std::uint8_t> {};
// Here 0 means no number and travels as null; the inherited load turns null back into 0. The
// functions declared here hide those of IntOps, so lowest is 0 and not the type's minimum.
template <std::size_t W> struct OpsImpl<Kind::RowNum, W> : IntOps<std::int32_t> {
  static Value store(const void* f) {
    std::int32_t v = as<std::int32_t>(f);
    return v == 0 ? Value::null() : Value::integer(v);
  }
  static void bind(Statement& st, int index, const void* f, bool) {
    std::int32_t v = as<std::int32_t>(f);
    if (v == 0) st.bindNull(index);
    else st.bindInt(index, v);
  }
  static void lowest(void* f) { as<std::int32_t>(f) = 0; }
};

template <std::size_t W> struct OpsImpl<Kind::Date, W> {
  static Value store(const void* f) {
    rt::Day d = as<rt::Day>(f);
    return d == 0 ? Value::null() : Value::text(rt::formatDate(d, "@D12"));
  }
  static void bind(Statement& st, int index, const void* f, bool) {
    rt::Day d = as<rt::Day>(f);
    if (d == 0) {
      st.bindNull(index);
      return;
    }
    char text[rt::kYmdRoom];
    // The text lives in a local array, so the statement is asked to copy it; the array is gone
    // once bind returns.
    st.bindText(index, std::string_view(text, storedDay(d, text)), true);
  }
  static void load(void* f, const ColumnView& v) { as<rt::Day>(f) = dayFromValue(v); }
  static void clear(void* f) { as<rt::Day>(f) = 0; }
  static void lowest(void* f) { as<rt::Day>(f) = 0; }
  static std::string text(const void* f) { return rt::formatDate(as<rt::Day>(f), "@D12"); }
};

template <std::size_t W> struct OpsImpl<Kind::DateTime, W> {
  // The 64 spare characters cover four separators and four parts of up to seven characters each,
  // 32 in all.
  static constexpr std::size_t kRoom = rt::kYmdRoom + 64;
  // The stored text of a date and time (not date 0) written into `text`: yyyymmdd, then
  // " hh:mm:ss.cc" when it has a time. Its length.
  static std::size_t written(const DateTime& d, char (&text)[kRoom]) {
    std::size_t n = storedDay(d.date, text);
    if (d.time != 0) {
      // Time 0 means no time, so hundredths are counted from 1: a time of 26 ends in ".25".
      const int parts[4] = {rt::hoursOf(d.time), rt::minutesOf(d.time), rt::secondsOf(d.time),
                            (d.time - 1) % 100};
      const char before[4] = {' ', ':', ':', '.'};
      for (int k = 0; k < 4; ++k) {
        text[n++] = before[k];
        const int v = parts[k];
        // Writes the usual two digits directly, without building a string; other values go through
        // two().
        if (v >= 0 && v <= 99) {
          text[n++] = static_cast<char>('0' + v / 10);
          text[n++] = static_cast<char>('0' + v % 10);
        } else {
          const std::string t = two(v);
          for (char c : t) text[n++] = c;
        }
      }
    }
    return n;
  }
  static Value store(const void* f) {
    const DateTime& d = as<DateTime>(f);
    // Date 0 makes the whole value null, whatever the time holds. load matches this by setting the
    // time to 0 when there is no date.
    if (d.date == 0) return Value::null();
    char text[kRoom];
    return Value::text(std::string(text, written(d, text)));
  }
  static void bind(Statement& st, int index, const void* f, bool) {
    const DateTime& d = as<DateTime>(f);
    if (d.date == 0) {
      st.bindNull(index);
      return;
    }
    char text[kRoom];
    st.bindText(index, std::string_view(text, written(d, text)), true);
  }
  static void load(void* f, const ColumnView& v) {
    DateTime& d = as<DateTime>(f);
    d.date = dayFromValue(v);
    d.time = d.date == 0 ? 0 : timeFromValue(v);
  }
  static void clear(void* f) { as<DateTime>(f) = DateTime{}; }
  static void lowest(void* f) { as<DateTime>(f) = DateTime{}; }
  static std::string text(const void* f) { return store(f).isNull() ? "" : store(f).s; }
};

// A decimal is written as text and read back from text, so its digits do not pass through a
// double.
template <std::size_t W> struct OpsImpl<Kind::Decimal, W> {
  static Value store(const void* f) { return Value::text(as<rt::Decimal>(f).text()); }
  static void bind(Statement& st, int index, const void* f, bool) {
    st.bindText(index, as<rt::Decimal>(f).text(), true);
  }
  static void load(void* f, const ColumnView& v) {
    if (v.type == Value::Type::Text) as<rt::Decimal>(f) = rt::Decimal::fromText(v.s);
    else if (v.type == Value::Type::Int) as<rt::Decimal>(f) = rt::Decimal::fromInt(v.i);
    else if (v.type == Value::Type::Real) as<rt::Decimal>(f) = rt::Decimal::fromDouble(v.r);
    else as<rt::Decimal>(f) = rt::Decimal();
  }
  static void clear(void* f) { as<rt::Decimal>(f) = rt::Decimal(); }
  static void lowest(void* f) { as<rt::Decimal>(f) = rt::Decimal(); }
  static std::string text(const void* f) { return as<rt::Decimal>(f).text(); }
};

}  // namespace detail

template <Kind K, std::size_t W> const FieldOps* fieldOps() {
  using O = detail::OpsImpl<K, W>;
  // The choice must be made at compile time, since only the text kinds have boundText. The other
  // kinds leave that last entry at its default, so a caller has to check for it. Each table is a
  // function-local static, so the pointer stays valid and is the same at every call for one kind
  // and width.
  if constexpr (K == Kind::Text || K == Kind::FText) {
    static const FieldOps ops{&O::store,  &O::bind, &O::load,     &O::clear,
                              &O::lowest, &O::text, &O::boundText};
    return &ops;
  } else {
    static const FieldOps ops{&O::store, &O::bind, &O::load, &O::clear, &O::lowest, &O::text};
    return &ops;
  }
}


}  // namespace tobra::data
