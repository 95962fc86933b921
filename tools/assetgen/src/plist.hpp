// Apple-style XML property lists, the format of sprite sheets and particle files.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace assetgen::plist {

struct Value;
using Dict = std::map<std::string, Value>; // keys come out sorted, so files are stable
using Array = std::vector<Value>;

struct Value {
    std::variant<std::string, long, double, bool, std::shared_ptr<Dict>, std::shared_ptr<Array>> v;
    Value(const char* s) : v(std::string(s)) {}
    Value(std::string s) : v(std::move(s)) {}
    Value(int i) : v(static_cast<long>(i)) {}
    Value(long i) : v(i) {}
    Value(double d) : v(d) {}
    Value(bool b) : v(b) {}
    Value(Dict d) : v(std::make_shared<Dict>(std::move(d))) {}
    Value(Array a) : v(std::make_shared<Array>(std::move(a))) {}
};

std::string document(const Dict& root);

} // namespace assetgen::plist
