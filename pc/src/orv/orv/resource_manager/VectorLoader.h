#pragma once
#include <boost/archive/basic_archive.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/nvp.hpp>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace orv::resource_manager {

// Reads what the archive library saved from a std::vector<T> of a class type (class
// information, "count", "item_version", then one "item" each), appending one element per item
// actually read. The library's own vector load allocates the stored count first, so a damaged
// count would ask for any amount of memory; here it only costs the items that are there.
template <class T>
struct VectorLoader {
    std::vector<T>* items;

    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        boost::serialization::collection_size_type count;
        archive >> boost::serialization::make_nvp("count", count);
        boost::serialization::item_version_type item_version(0);
        if (boost::archive::library_version_type(3) < archive.get_library_version())
            archive >> boost::serialization::make_nvp("item_version", item_version);
        items->clear();
        for (std::size_t i = 0; i < count; ++i) {
            T item{};
            archive >> boost::serialization::make_nvp("item", item);
            items->push_back(std::move(item));
        }
    }
};

// Loads the vector item `name` into `items` through a VectorLoader.
template <class Archive, class T>
void load_vector(Archive& archive, const char* name, std::vector<T>& items) {
    VectorLoader<T> loader{&items};
    archive >> boost::serialization::make_nvp(name, loader);
}

// Reads a counted sequence of same-named items, as the effect files store passes, shaders and
// samplers: the int item `count_name`, then that many items `item_name`, each appended once read.
template <class Archive, class T>
void load_counted_items(Archive& archive, const char* count_name, const char* item_name,
                        std::vector<T>& items) {
    int32_t count = 0;
    archive >> boost::serialization::make_nvp(count_name, count);
    items.clear();
    for (int32_t i = 0; i < count; ++i) {
        T item{};
        archive >> boost::serialization::make_nvp(item_name, item);
        items.push_back(std::move(item));
    }
}

// Writes what load_counted_items reads.
template <class Archive, class T>
void save_counted_items(Archive& archive, const char* count_name, const char* item_name,
                        const std::vector<T>& items) {
    int32_t count = static_cast<int32_t>(items.size());
    archive << boost::serialization::make_nvp(count_name, count);
    for (const T& item : items)
        archive << boost::serialization::make_nvp(item_name, item);
}

}  // namespace orv::resource_manager
