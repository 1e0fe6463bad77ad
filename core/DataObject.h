#pragma once
// One saved value: a key with an int, a float and a string slot. The field order is the member order
// of the saved record and must stay as it is.
#include <cstdint>
#include <string>

struct DataObject {
    std::string dataName;
    std::string valueString;
    std::int32_t valueInt = 0;
    float valueFloat = 0.f;

    DataObject() = default;
    DataObject(std::string name, std::int32_t value) : dataName(std::move(name)), valueInt(value) {}
    DataObject(std::string name, float value) : dataName(std::move(name)), valueFloat(value) {}
    DataObject(std::string name, std::string value)
        : dataName(std::move(name)), valueString(std::move(value)) {}
    DataObject(std::string name, std::string str, std::int32_t i, float f)
        : dataName(std::move(name)), valueString(std::move(str)), valueInt(i), valueFloat(f) {}
};
