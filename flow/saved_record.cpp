/*
 * Builds composed keys by appending plain decimal numbers to a prefix; changing the format would
 * cut existing records off from their values.
 */
#include "flow/saved_record.h"

namespace saved_record {

std::string ForCar(std::string_view prefix, int car) { return std::string(prefix) + std::to_string(car); }

std::string ForLevel(std::string_view prefix, int level) { return std::string(prefix) + std::to_string(level); }

std::string ForCarItem(std::string_view prefix, int car, int item) {
    return std::string(prefix) + std::to_string(car) + std::to_string(item);
}

}  // namespace saved_record
