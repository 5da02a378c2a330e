#pragma once
#include <boost/archive/archive_exception.hpp>
#include <boost/archive/binary_iarchive.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/is_bitwise_serializable.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/throw_exception.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace orv::resource_manager {

// Loaders for the primitive items of a binary archive that the archive library reads unsafely
// from damaged bytes. Other archive kinds read the item as the library does.
//
// A string: the library sizes the string by the stored length before it reads a byte, so a
// damaged length asks for any amount of memory. Here the bytes are read in pieces, and a length
// past the end of the stream fails at the stream's end with the library's stream error.
template <class Archive>
void load_string(Archive& archive, const char* name, std::string& text) {
    if constexpr (std::is_base_of_v<boost::archive::binary_iarchive, Archive>) {
        std::size_t length = 0;
        archive >> length;
        text.clear();
        char piece[512];
        while (length > 0) {
            const std::size_t count = std::min(length, sizeof piece);
            archive.load_binary(piece, count);
            text.append(piece, count);
            length -= count;
        }
    } else {
        archive >> boost::serialization::make_nvp(name, text);
    }
}

// A bool: the library copies the stored byte into the bool and asserts it is 0 or 1, so any
// other byte aborts the process. Here it is read as a byte and refused with the library's
// stream error.
template <class Archive>
void load_bool(Archive& archive, const char* name, bool& value) {
    if constexpr (std::is_base_of_v<boost::archive::binary_iarchive, Archive>) {
        uint8_t byte = 0;
        archive.load_binary(&byte, 1);
        if (byte > 1)
            boost::serialization::throw_exception(
                boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error));
        value = byte == 1;
    } else {
        archive >> boost::serialization::make_nvp(name, value);
    }
}

// A vector of bitwise-stored values (pairs of floats): a binary archive keeps them as one block
// after the count, which the library reads into a vector sized by the stored count first. Here
// the values are read one by one, so a damaged count only costs the values that are there.
template <class T>
struct BitwiseVectorLoader {
    std::vector<T>* items;

    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        boost::serialization::collection_size_type count;
        archive >> boost::serialization::make_nvp("count", count);
        if (BOOST_SERIALIZATION_VECTOR_VERSIONED(archive.get_library_version())) {
            unsigned int item_version = 0;
            archive >> boost::serialization::make_nvp("item_version", item_version);
        }
        items->clear();
        for (std::size_t i = 0; i < count; ++i) {
            T item{};
            archive.load_binary(&item, sizeof item);
            items->push_back(item);
        }
    }
};

template <class Archive, class T>
void load_bitwise_vector(Archive& archive, const char* name, std::vector<T>& items) {
    static_assert(boost::serialization::is_bitwise_serializable<T>::value);
    if constexpr (std::is_base_of_v<boost::archive::binary_iarchive, Archive>) {
        BitwiseVectorLoader<T> loader{&items};
        archive >> boost::serialization::make_nvp(name, loader);
    } else {
        archive >> boost::serialization::make_nvp(name, items);
    }
}

}  // namespace orv::resource_manager
