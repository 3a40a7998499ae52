// A small strict JSON reader for the tests of the command's reports.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

namespace tobra::host::test {

// A JSON value, enough to read the report: an array's elements, or an object's members with
// their names (names[i] names items[i]).
struct Json {
  enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
  double number = 0;
  std::string text;  // a string's text; a number as written
  std::vector<std::string> names;
  std::vector<Json> items;

  // The member called `name`; a null value when there is none.
  const Json& operator[](const std::string& name) const {
    static const Json none;
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return items[i];
    return none;
  }
};

// A strict reader: false when the text is not one well-formed JSON value.
class JsonReader {
 public:
  explicit JsonReader(const std::string& s) : s_(s) {}
  bool read(Json& out) {
    if (!value(out)) return false;
    space();
    return p_ == s_.size();
  }

 private:
  void space() {
    while (p_ < s_.size() && std::string(" \t\r\n").find(s_[p_]) != std::string::npos) ++p_;
  }
  bool literal(const char* word) {
    std::string w(word);
    if (s_.compare(p_, w.size(), w) != 0) return false;
    p_ += w.size();
    return true;
  }
  bool string(std::string& out) {
    if (p_ >= s_.size() || s_[p_] != '"') return false;
    for (++p_; p_ < s_.size(); ++p_) {
      char c = s_[p_];
      if (c == '"') {
        ++p_;
        return true;
      }
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (++p_ >= s_.size()) return false;
      switch (s_[p_]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'u':
          if (p_ + 4 >= s_.size()) return false;
          out += static_cast<char>(std::strtol(s_.substr(p_ + 1, 4).c_str(), nullptr, 16));
          p_ += 4;
          break;
        default: return false;
      }
    }
    return false;
  }
  bool value(Json& out) {
    space();
    if (p_ >= s_.size()) return false;
    char c = s_[p_];
    if (c == '{') {
      out.kind = Json::Kind::Object;
      ++p_;
      space();
      if (p_ < s_.size() && s_[p_] == '}') return ++p_, true;
      for (;;) {
        std::string name;
        space();
        if (!string(name)) return false;
        space();
        if (p_ >= s_.size() || s_[p_++] != ':') return false;
        out.names.push_back(name);
        out.items.emplace_back();
        if (!value(out.items.back())) return false;
        space();
        if (p_ < s_.size() && s_[p_] == ',') { ++p_; continue; }
        return p_ < s_.size() && s_[p_++] == '}';
      }
    }
    if (c == '[') {
      out.kind = Json::Kind::Array;
      ++p_;
      space();
      if (p_ < s_.size() && s_[p_] == ']') return ++p_, true;
      for (;;) {
        out.items.emplace_back();
        if (!value(out.items.back())) return false;
        space();
        if (p_ < s_.size() && s_[p_] == ',') { ++p_; continue; }
        return p_ < s_.size() && s_[p_++] == ']';
      }
    }
    if (c == '"') {
      out.kind = Json::Kind::String;
      return string(out.text);
    }
    if (literal("true") || literal("false")) return out.kind = Json::Kind::Bool, true;
    if (literal("null")) return true;
    const char* start = s_.c_str() + p_;
    char* end = nullptr;
    out.number = std::strtod(start, &end);
    if (end == start) return false;
    out.kind = Json::Kind::Number;
    out.text.assign(start, static_cast<std::size_t>(end - start));  // as written: to the cent
    p_ += static_cast<std::size_t>(end - start);
    return true;
  }

  const std::string& s_;
  std::size_t p_ = 0;
};

}  // namespace tobra::host::test
