#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct RadioData;

// The files of rvk48ctl's commands, where "-" stands for standard input or output. Each tells
// why it failed in the usual shape and returns false or nothing.

bool isStream(const QString &path);

// Whole, or nothing when it cannot be read.
std::optional<QByteArray> readInput(const QString &path);
// Written whole or not at all.
bool writeOutput(const QString &path, const QByteArray &bytes);

// Whether OUT can be written: an existing file that may be replaced, or a new file in a folder
// that exists and may be written. Checked before anything else is done, so that no radio is
// read and nothing is printed for an output that will fail.
bool checkOutput(const QString &path);

// The data file at path (or standard input) into the current data, as the window opens one.
bool loadData(RadioData &data, const QString &path);
// The current data into a data file at path (or standard output).
bool saveData(RadioData &data, const QString &path);
