// A display table read by an index that may lie outside it: an enumeration or a code that no
// entry covers reads as the fallback instead of past the table's end.
#ifndef ORVENDAL_TABLE_ENTRY_H
#define ORVENDAL_TABLE_ENTRY_H

#include <cstddef>
#include <iterator>

template <typename Table, typename Entry>
Entry table_entry(const Table& table, int index, Entry fallback) {
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(table)) {
        return fallback;
    }
    return table[static_cast<std::size_t>(index)];
}

#endif  // ORVENDAL_TABLE_ENTRY_H
