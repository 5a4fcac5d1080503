#pragma once
// What the importers' tests share: the fixture files, error messages, and maps as pictures.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FileIO.h"
#include "GridBenchmarkMap.h"
#include "ImportText.h"
#include "MapRecords.h"
#include "XsbLevels.h"

namespace importtest {

/// A fixture file under keyfile/tests/data.
inline std::string DataFile(const std::string& name) { return std::string(KESTROW_TEST_DATA) + "/" + name; }

/// A grid benchmark map file read and parsed as opening it does; throws what that throws.
inline TMapData LoadGridBenchmarkMap(const std::string& fileName) {
    return kestrow::ParseGridBenchmarkMap(kestrow::ReadImportFile(fileName, kestrow::kGridMapFileRead), fileName);
}

/// An XSB file read and parsed as opening it does; throws what that throws.
inline kestrow::TXsbCollection LoadXsbFile(const std::string& fileName) {
    return kestrow::ParseXsb(kestrow::ReadImportFile(fileName, kestrow::kCollectionFileRead), fileName);
}

/// The message of the error the action throws, or "no error".
inline std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

/// The map's cells as rows of '#' (wall) and '.' (free); the points are not shown.
inline std::vector<std::string> CellPicture(const TMapData& map) {
    std::vector<std::string> rows;
    for (const auto& row : map.Map) {
        std::string line;
        for (int32_t cell : row) line += cell == 0 ? '#' : '.';
        rows.push_back(line);
    }
    return rows;
}

}  // namespace importtest
