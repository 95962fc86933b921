#pragma once
// The device classes the game lays itself out for, and a table holding one value per class.
#include <array>
#include <cstddef>
#include <utility>

namespace G {

// Android devices are laid out as the 4-inch phone.
enum class DeviceClass { Phone35, Phone4, Tablet };

// The classes the per-class tables hold a value for, and the one whose value a class takes.
// A new class laid out like an existing one maps to it here, so that only the tables where it
// differs need a value of its own.
inline constexpr std::size_t deviceClassCount = 3;
constexpr DeviceClass tableClass(DeviceClass device) {
    return device;
}

// The class this run is drawn for, fixed when the device is profiled.
DeviceClass deviceClass();

template <class T> class PerDevice {
public:
    constexpr PerDevice(T phone35, T phone4, T tablet)
        : values_{std::move(phone35), std::move(phone4), std::move(tablet)} {}
    // One value for both phones, one for the tablet.
    static constexpr PerDevice phoneOrTablet(T phone, T tablet) {
        return PerDevice(phone, phone, std::move(tablet));
    }

    constexpr const T& operator[](DeviceClass device) const {
        return values_[static_cast<std::size_t>(tableClass(device))];
    }
    const T& current() const { return (*this)[deviceClass()]; }

private:
    std::array<T, deviceClassCount> values_;
};

} // namespace G
