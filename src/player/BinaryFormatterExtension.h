#pragma once

#include "player/NamedValueFormatter.h"

namespace Utils {

// Writes the sixteen elements of a 4x4 matrix as "m00" to "m33" (row, then column) and reads them back.
class Matrix4x4SerializationSurrogate final : public ISerializationSurrogate {
public:
    void GetObjectData(const void* object, SerializationInfo& info) const override;
    void SetObjectData(void* object, const SerializationInfo& info) const override;
};

// 2-D vectors as "x", "y".
class Vector2SerializationSurrogate final : public ISerializationSurrogate {
public:
    void GetObjectData(const void* object, SerializationInfo& info) const override;
    void SetObjectData(void* object, const SerializationInfo& info) const override;
};

// 3-D vectors as "x", "y", "z".
class Vector3SerializationSurrogate final : public ISerializationSurrogate {
public:
    void GetObjectData(const void* object, SerializationInfo& info) const override;
    void SetObjectData(void* object, const SerializationInfo& info) const override;
};

// Boxes as "center.x", "center.y", "center.z", "extents.x", "extents.y", "extents.z".
class BoundsSerializationSurrogate final : public ISerializationSurrogate {
public:
    void GetObjectData(const void* object, SerializationInfo& info) const override;
    void SetObjectData(void* object, const SerializationInfo& info) const override;
};

class BinaryFormatterExtension final {
public:
    BinaryFormatterExtension() = delete;
    // Gives the formatter a selector with the surrogates of the platform's 2-D and 3-D vectors, boxes
    // and 4x4 matrices.
    static void AddPlatformSurrogates(NamedValueFormatter& binaryFormatter);
};

} // namespace Utils
