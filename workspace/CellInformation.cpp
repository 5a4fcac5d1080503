/*
 * Builds the information line for a cell: its row and column, then its search mark when the marks
 * match the map's shape.
 */
#include "CellInformation.h"

namespace kestrow {

std::string CellInformation(const TMapData& map, const TSearchedMap& searched, int32_t row, int32_t col) {
    std::string text = "  当前位置: " + std::to_string(row) + "," + std::to_string(col);
    // Marks of another shape are left out; only row 0's width is compared.
    const bool marksFit = searched.Cells.size() == size_t(map.Height) && !searched.Cells.empty() &&
                          searched.Cells[0].size() == size_t(map.Width);
    if (marksFit) {
        const TPoint mark = searched.Cells.at(size_t(row)).at(size_t(col));
        text += "          移动(推动): " + std::to_string(mark.X) + "," + std::to_string(mark.Y);
    }
    return text;
}

}  // namespace kestrow
