#pragma once
// The references an advert component cannot work without. Content that leaves one out is
// reported by `torvel check`; at run time the component names what is missing and stays
// idle, rather than failing half-way through a callback (an advert watched to its end and
// its reward never granted).
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace required_refs {

struct Field {
    const char* name;
    bool set;
};

// The names of the fields left unset, in the order given.
std::vector<std::string> Unset(std::initializer_list<Field> fields);

// "A, B": the names joined for a message.
std::string Join(const std::vector<std::string>& names);

// True when nothing is missing; otherwise logs `<type> on "<object>" has no <fields>; <idle>`
// and returns false.
bool ReportMissing(const Component& owner, const char* type, const std::vector<std::string>& missing, const char* idle);

}  // namespace required_refs
