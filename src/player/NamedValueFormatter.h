#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Utils {

// The named values one object is written as: 32-bit floats under member names, in the order added.
class SerializationInfo final {
public:
    void AddValue(std::string name, float value);
    // Throws std::out_of_range naming the member when it is missing.
    [[nodiscard]] float GetSingle(std::string_view name) const;
    [[nodiscard]] const std::vector<std::pair<std::string, float>>& Values() const noexcept { return _values; }

    // One "name=value" line per member, floats in their shortest form.
    [[nodiscard]] std::string ToText() const;
    // Throws std::invalid_argument for a line that is no "name=value" with a float.
    [[nodiscard]] static SerializationInfo FromText(std::string_view text);

private:
    std::vector<std::pair<std::string, float>> _values;
};

// Writes objects of a type it knows as named values and reads them back.
class ISerializationSurrogate {
public:
    virtual ~ISerializationSurrogate() = default;
    virtual void GetObjectData(const void* object, SerializationInfo& info) const = 0;
    virtual void SetObjectData(void* object, const SerializationInfo& info) const = 0;
};

// Which surrogate writes which type.
class SurrogateSelector final {
public:
    void AddSurrogate(const std::type_info& type, std::unique_ptr<ISerializationSurrogate> surrogate);
    [[nodiscard]] const ISerializationSurrogate* GetSurrogate(const std::type_info& type) const;

private:
    std::map<std::type_index, std::unique_ptr<ISerializationSurrogate>> _surrogates;
};

// A small formatter of named values: an object of a type that has a surrogate is written as the text of
// its SerializationInfo and read back from it. It stands where a binary object formatter would.
class NamedValueFormatter final {
public:
    void SetSurrogateSelector(std::shared_ptr<const Utils::SurrogateSelector> selector) noexcept
    {
        _selector = std::move(selector);
    }
    [[nodiscard]] const std::shared_ptr<const Utils::SurrogateSelector>& GetSurrogateSelector() const noexcept
    {
        return _selector;
    }

    template <typename T>
    [[nodiscard]] std::string Serialize(const T& object) const
    {
        SerializationInfo info;
        SurrogateFor(typeid(T)).GetObjectData(&object, info);
        return info.ToText();
    }

    template <typename T>
    [[nodiscard]] T Deserialize(std::string_view text) const
    {
        T object{};
        SurrogateFor(typeid(T)).SetObjectData(&object, SerializationInfo::FromText(text));
        return object;
    }

private:
    // Throws std::invalid_argument for a type nobody can write.
    [[nodiscard]] const ISerializationSurrogate& SurrogateFor(const std::type_info& type) const;

    std::shared_ptr<const Utils::SurrogateSelector> _selector;
};

} // namespace Utils
