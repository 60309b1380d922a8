/*
 * TMacType holds one radio model's code, name and channel count, given at construction, plus
 * limits, band texts, a default band and a spare-block count set afterwards. TMacList owns the
 * models through unique_ptr and hands out const pointers. Those pointers stay valid while the list
 * lives, because adding models moves only the owning pointers, not the models.
 */
#include "app/MacType.h"

TMacType::TMacType(const QString &code, const QString &name, qint32 channelCount)
    : ModelCode(code), ModelName(name), ChannelCount(channelCount) {}

void TMacType::SetLimits(double low, double high) {
    LimitLow = low;
    LimitHigh = high;
}

void TMacType::AddBandText(const QString &text) {
    // Duplicates are kept and the order of adding is kept.
    Bands.append(text);
}

void TMacType::SetDefaultBand(const QString &text) {
    DefaultBand = text;
}

void TMacType::SetSpareBlocks(qint32 count) {
    SpareBlocks = count;
}

void TMacList::AddModel(std::unique_ptr<TMacType> model) {
    m_models.push_back(std::move(model));
}

int TMacList::Count() const {
    return static_cast<int>(m_models.size());
}

const TMacType *TMacList::ModelAt(int index) const {
    // An index out of range gives nullptr instead of failing.
    if (index < 0 || index >= Count())
        return nullptr;
    return m_models[static_cast<size_t>(index)].get();
}

const TMacType *TMacList::FindModelByName(const QString &name) const {
    // Linear search; the first model with the name wins, and none gives nullptr.
    for (const auto &model : m_models)
        if (model->ModelName == name)
            return model.get();
    return nullptr;
}

const TMacType *TMacList::FindModelByCode(const QString &code) const {
    for (const auto &model : m_models)
        if (model->ModelCode == code)
            return model.get();
    return nullptr;
}

void TMacList::FillModelNames(QStringList &names) const {
    // The list is cleared first, so names ends up holding exactly the model names, in list order.
    names.clear();
    for (const auto &model : m_models)
        names.append(model->ModelName);
}
