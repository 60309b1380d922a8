#pragma once

#include <QString>

class AppState;
class BandList;
class RadioModelList;
class RadioModel;

// The built-in catalogue: the fourteen bands and the two RVK-48 models, and the operations
// that make a model and a band the current ones.

void BuildBandList(BandList &bands);
void BuildModelCatalogue(RadioModelList &models, AppState &all);

// Copies the model's identity and limits into the application state; the band is the caller's.
void SelectModel(AppState &all, const RadioModel &model);

// Sets BandText and, through ParseBand, BandLow and BandHigh. A text that cannot be parsed is
// reported (the edges then keep their values) and gives false.
bool SelectBand(AppState &all, const QString &bandText);
