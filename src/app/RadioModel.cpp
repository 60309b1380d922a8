/*
 * Holds the radio model catalogue. Each model is built with its code, name and channel count, then
 * filled in through its setters. The list owns the models and hands out const pointers to them,
 * which stay valid while the list lives even as more models are added.
 */
#include "app/RadioModel.h"

RadioModel::RadioModel(const QString &code, const QString &name, qint32 channelCount)
    : ModelCode(code), ModelName(name), ChannelCount(channelCount) {}

void RadioModel::SetLimits(double low, double high) {
    LimitLow = low;
    LimitHigh = high;
}

void RadioModel::AddBandText(const QString &text) {
    Bands.append(text);
}

void RadioModel::SetDefaultBand(const QString &text) {
    DefaultBand = text;
}

void RadioModel::SetSpareBlocks(qint32 count) {
    SpareBlocks = count;
}

void RadioModelList::AddModel(std::unique_ptr<RadioModel> model) {
    m_models.push_back(std::move(model));
}

int RadioModelList::Count() const {
    return static_cast<int>(m_models.size());
}

const RadioModel *RadioModelList::ModelAt(int index) const {
    // A negative index or one at or past Count gives nullptr rather than failing, so callers must
    // check the result.
    if (index < 0 || index >= Count())
        return nullptr;
    return m_models[static_cast<size_t>(index)].get();
}

const RadioModel *RadioModelList::FindModelByName(const QString &name) const {
    // This is a linear, case-sensitive search and the first match wins. Of two models sharing a
    // name, only the one added earlier is ever found.
    for (const auto &model : m_models)
        if (model->ModelName == name)
            return model.get();
    return nullptr;
}

const RadioModel *RadioModelList::FindModelByCode(const QString &code) const {
    for (const auto &model : m_models)
        if (model->ModelCode == code)
            return model.get();
    return nullptr;
}

void RadioModelList::FillModelNames(QStringList &names) const {
    // names is cleared first, so entry i of the result is the name of ModelAt(i).
    names.clear();
    for (const auto &model : m_models)
        names.append(model->ModelName);
}
