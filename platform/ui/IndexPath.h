#pragma once

namespace ui {

// A row of a table (NSIndexPath with section and row).
struct IndexPath {
    long section = 0;
    long row = 0;

    static IndexPath forRow(long row, long section) { return {section, row}; }
    friend bool operator==(const IndexPath&, const IndexPath&) = default;
};

} // namespace ui
