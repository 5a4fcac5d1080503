// Opening a scenario file: the map it names becomes the document's map, and the problems go to
// whoever lists them.

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

#include "MapDocument.h"

void MapDocument::openScenario(const QString& path) {
    const std::string name = QFile::encodeName(path).toStdString();
    auto scenario = std::make_shared<kestrow::TScenario>(kestrow::LoadScenarioFile(name));
    if (scenario->Problems.empty())
        throw std::runtime_error("The scenario file \"" + name + "\" holds no problem");
    const std::string& mapPath = scenario->Problems.front().MapPath;
    const QString mapFile = QFile::decodeName(QByteArray::fromStdString(kestrow::FindScenarioMap(name, mapPath)));
    openFile(mapFile);
    if (QFileInfo(fileName_) != QFileInfo(mapFile)) return;  // the map was not opened
    emit scenarioOpened(std::move(scenario), QString::fromStdString(mapPath));
}
