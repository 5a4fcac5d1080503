#include "ProgramSettings.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QUrl>

#include <charconv>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "FileIO.h"
#include "MapDefaults.h"
#include "RecentFiles.h"
#include "SearchCatalog.h"
#include "SettingsLocation.h"
#include "XsbLevels.h"
#include "myIniFiles.h"

namespace {

using kestrow::TMyIniFile;
using kestrow::TSectionName;

const char kOptionSection[] = "Option";
// The sections added beside "Option" are found by their own header line alone.
const TSectionName kRecentSection = TSectionName::HeaderLine("RecentFiles");
const TSectionName kGridSection = TSectionName::HeaderLine("GridSearch");
const TSectionName kSolvedSection = TSectionName::HeaderLine("SolvedLevels");
constexpr int kRecentKeys = recentfiles::kMaxFiles;

// A collection's key: its path with '=', blanks and what else a key line cannot hold escaped.
std::string solvedKey(const QString& collectionFile) {
    return QUrl::toPercentEncoding(collectionFile, "/\\:._-~()").toStdString();
}

struct KeyEntry {
    const char* name;
    int32_t fallback;
};

// In the order a first run writes them.
constexpr KeyEntry kKeys[] = {
    {"CBIndex1", 0},
    {"CBIndex2", 0},
    {"MapHeight", kestrow::kDefaultMapHeight},
    {"MapWidth", kestrow::kDefaultMapWidth},
    {"CellWidth", 8},
};

const char kGridChoiceKey[] = "Search";  // the grid search chosen, by its command-line name

std::string recentKey(int i) { return "File" + std::to_string(i + 1); }

QString messageOf(const std::exception& e) { return QString::fromLocal8Bit(e.what()); }

}  // namespace

ProgramSettings::ProgramSettings() = default;
ProgramSettings::~ProgramSettings() = default;

int32_t ProgramSettings::defaultValue(Key key) { return kKeys[key].fallback; }

const char* ProgramSettings::keyName(Key key) { return kKeys[key].name; }

void ProgramSettings::open(const QString& programFolder, const ErrorReport& report) {
    const QString path = chooseSettingsPath(programFolder);
    const bool firstRun = !QFileInfo::exists(path);
    const std::string localPath = QFile::encodeName(path).toStdString();
    kestrow::RemoveStaleTemporaryFiles(localPath);  // what a save of a killed run left
    try {
        file_ = std::make_unique<TMyIniFile>(localPath);
    } catch (const std::exception& e) {
        report(messageOf(e));
        unsaved_ = true;
        return;
    }
    if (!firstRun) return;
    try {
        for (Key key : {CBIndex1, CBIndex2, MapHeight, MapWidth, CellWidth})
            file_->WriteInteger(kOptionSection, keyName(key), defaultValue(key));
    } catch (const std::exception& e) {
        report(messageOf(e));
        unsaved_ = true;
    }
}

QString ProgramSettings::path() const {
    return file_ ? QFile::decodeName(QByteArray::fromStdString(file_->FileName())) : QString();
}

int32_t ProgramSettings::read(Key key) const {
    return file_ ? file_->ReadInteger(kOptionSection, keyName(key), defaultValue(key)) : defaultValue(key);
}

void ProgramSettings::write(Key key, int32_t value) {
    save([&](TMyIniFile& file) { file.WriteInteger(kOptionSection, keyName(key), value); });
}

void ProgramSettings::loadInto(QSpinBox* field, Key key) {
    const int shown = field->value();
    {
        const QSignalBlocker quiet(field);
        field->setValue(read(key));
    }
    if (field->value() != shown) write(key, field->value());
}

void ProgramSettings::loadInto(QComboBox* list, Key key) const { select(list, read(key)); }

void ProgramSettings::select(QComboBox* list, int32_t entry) {
    list->setCurrentIndex(entry);  // a selection from the program raises no change event
    if (list->lineEdit()) list->lineEdit()->setCursorPosition(0);  // long entries show their beginning
}

// "CBIndex1" keeps a choice among the move searches the list starts with, and -1 for any other
// entry; a grid search chosen is kept by its name in "GridSearch", read only under that -1. So a
// file of any version that stores another number opens with no move search selected.
void ProgramSettings::loadMoveSearchInto(QComboBox* list) const {
    const int32_t stored = read(CBIndex1);
    if (stored == -1 && file_) {
        const std::string name = file_->ReadString(kGridSection, kGridChoiceKey, "");
        using kestrow::TSearchKind;
        for (int32_t entry = 0; const kestrow::TSearchEntry* search = kestrow::ListedSearchAt(TSearchKind::Move, entry); ++entry)
            if (!kestrow::SearchAt(TSearchKind::Move, entry) && search->CliName == name) return select(list, entry);
    }
    select(list, kestrow::SearchAt(kestrow::TSearchKind::Move, stored) ? stored : -1);
}

void ProgramSettings::writeMoveSearch(int32_t entry) {
    if (kestrow::SearchAt(kestrow::TSearchKind::Move, entry)) return write(CBIndex1, entry);
    const kestrow::TSearchEntry* search = kestrow::ListedSearchAt(kestrow::TSearchKind::Move, entry);
    const std::string name = search ? std::string(search->CliName) : std::string();
    save([&](TMyIniFile& file) {
        file.WriteSections({{kOptionSection, {{keyName(CBIndex1), "-1"}}}, {kGridSection, {{kGridChoiceKey, name}}}});
    });
}

void ProgramSettings::keepShown(QSpinBox* field, Key key, int32_t value) {
    if (field->value() == value) return;
    {
        const QSignalBlocker quiet(field);
        field->setValue(value);
    }
    write(key, value);
}

TGridSearchOptions ProgramSettings::gridOptions() const {
    TGridSearchOptions options;
    if (!file_) return options;
    const int32_t neighbourhood = file_->ReadInteger(kGridSection, "Neighbourhood", -1);
    if (neighbourhood >= 0 && neighbourhood <= int32_t(TNeighbourhood::EightOneSideFree))
        options.Neighbourhood = TNeighbourhood(neighbourhood);
    const int32_t estimate = file_->ReadInteger(kGridSection, "Estimate", -1);
    if (estimate >= 0 && estimate <= int32_t(TEstimate::Chebyshev)) options.Estimate = TEstimate(estimate);
    // The weight is written with a point whatever the locale, and read the same way.
    const std::string weightText = file_->ReadString(kGridSection, "Weight", "");
    double weight = 0;
    const auto [end, error] = std::from_chars(weightText.data(), weightText.data() + weightText.size(), weight);
    if (error == std::errc() && end == weightText.data() + weightText.size() && weight >= 0 &&
        weight <= kMaxEstimateWeight)
        options.Weight = weight;
    return options;
}

void ProgramSettings::writeGridOptions(const TGridSearchOptions& options) {
    char weight[32];
    const auto written = std::to_chars(weight, weight + sizeof weight, options.Weight);
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"Neighbourhood", std::to_string(int(options.Neighbourhood))},
        {"Estimate", std::to_string(int(options.Estimate))},
        {"Weight", std::string(weight, written.ptr)},
    };
    save([&](TMyIniFile& file) { file.WriteStrings(kGridSection, keys); });
}

QStringList ProgramSettings::recentFiles() const {
    QStringList files;
    if (!file_) return files;
    for (int i = 0; i < kRecentKeys; ++i) {
        const std::string name = file_->ReadString(kRecentSection, recentKey(i), "");
        if (!name.empty()) files << QFile::decodeName(QByteArray::fromStdString(name));
    }
    return files;
}

void ProgramSettings::writeRecentFiles(const QStringList& files) {
    std::vector<std::pair<std::string, std::string>> keys;
    for (int i = 0; i < kRecentKeys; ++i)
        keys.emplace_back(recentKey(i), i < files.size() ? QFile::encodeName(files[i]).toStdString() : std::string());
    save([&](TMyIniFile& file) { file.WriteStrings(kRecentSection, keys); });
}

void ProgramSettings::save(const std::function<void(TMyIniFile& file)>& change) {
    if (!file_) return;
    try {
        change(*file_);
    } catch (const EFCreateError&) {
        // The first failure is told, and its writer stops; the ones after it would only repeat
        // the message, so they pass until a save works again.
        if (!std::exchange(unsaved_, true)) throw;
        return;
    }
    unsaved_ = false;
}

std::set<int32_t> ProgramSettings::solvedLevels(const QString& collectionFile) const {
    std::set<int32_t> levels;
    if (!file_) return levels;
    const QString text = QString::fromStdString(file_->ReadString(kSolvedSection, solvedKey(collectionFile), ""));
    const auto level = [](const QString& number) {
        bool ok = false;
        const int value = number.toInt(&ok);
        return ok && value >= 1 && size_t(value) <= kestrow::kMaxXsbLevels ? value : 0;
    };
    // Ranges in rising order, as they are written: so a hand-made value costs no more than
    // the most levels a collection holds.
    int previous = 0;
    for (const QString& range : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList ends = range.split(QLatin1Char('-'));
        const int first = level(ends.front()), last = level(ends.back());
        if (ends.size() > 2 || first <= previous || last < first) continue;
        for (int n = first; n <= last; ++n) levels.insert(levels.end(), n);
        previous = last;
    }
    return levels;
}

void ProgramSettings::writeSolvedLevels(const QString& collectionFile, const std::set<int32_t>& levels) {
    std::string text;
    for (auto it = levels.begin(); it != levels.end();) {
        const int32_t first = *it;
        int32_t last = first;
        while (++it != levels.end() && *it == last + 1) ++last;
        if (!text.empty()) text += ',';
        text += std::to_string(first);
        if (last > first) text += '-' + std::to_string(last);
    }
    save([&](TMyIniFile& file) { file.WriteString(kSolvedSection, solvedKey(collectionFile), text); });
}
