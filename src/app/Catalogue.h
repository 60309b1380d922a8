#pragma once

#include <QString>

class TALL;
class TFrqList;
class TMacList;
class TMacType;

// The built-in catalogue: the fourteen bands and the two RVK-48 models, and the operations
// that make a model and a band the current ones.

void BuildBandList(TFrqList &bands);
void BuildModelCatalogue(TMacList &models, TALL &all);

// Copies the model's identity and limits into the application state; the band is the caller's.
void SelectModel(TALL &all, const TMacType &model);

// Sets BandText and, through ParseBand, BandLow and BandHigh. A text that cannot be parsed is
// reported (the edges then keep their values) and gives false.
bool SelectBand(TALL &all, const QString &bandText);
