#include "JsonRows.h"

#include <nlohmann/json.hpp>

#include "Cp949Cache.h"

bool AppendJsonRow(std::int32_t slot, const StudentRecord& record, bool first, Cp949Cache& codec,
                   std::string& row) {
    bool valid = true;
    // The decoded name is always valid UTF-8, which the JSON string needs.
    const std::string name = codec.Decode(record.name, sizeof(record.name), valid);
    row += first ? "\n" : ",\n";
    row += "{\"slot\":" + std::to_string(slot) + ",\"number\":" + std::to_string(record.no) +
           ",\"name\":" + nlohmann::json(name).dump() + ",\"age\":" + std::to_string(record.age) +
           '}';
    return valid;
}
