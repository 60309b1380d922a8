#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// A radio model of the catalogue: its code, name, channel count, hardware limits and bands.
class RadioModel {
public:
    RadioModel(const QString &code, const QString &name, qint32 channelCount);

    void SetLimits(double low, double high);
    void AddBandText(const QString &text);
    void SetDefaultBand(const QString &text);
    void SetSpareBlocks(qint32 count);

    QString ModelCode;
    QString ModelName;
    qint32 ChannelCount = 0;
    double LimitHigh = 0.0;
    double LimitLow = 0.0;
    QStringList Bands;
    qint32 SpareBlocks = 0;
    QString DefaultBand;
};

// The model catalogue: owns its models and keeps them in insertion order.
class RadioModelList {
public:
    void AddModel(std::unique_ptr<RadioModel> model);
    int Count() const;
    const RadioModel *ModelAt(int index) const;
    const RadioModel *FindModelByName(const QString &name) const;
    const RadioModel *FindModelByCode(const QString &code) const;
    void FillModelNames(QStringList &names) const;

private:
    std::vector<std::unique_ptr<RadioModel>> m_models;
};
