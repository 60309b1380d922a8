#pragma once

#include "radio/Channel.h"

#include <QString>

#include <cmath>

// A channel as the tests write it: frequencies in MHz (a TX below zero for a channel that does
// not transmit), tones in their list forms ("" for none), options as the columns' item indexes.
inline Channel ChannelOf(double rxMHz, double txMHz, const QString &decode, const QString &encode,
                         const Channel::OptionIndexes &options = {}) {
    Channel channel;
    channel.rx = std::llround(rxMHz * double(kFrequencyUnitsPerMHz));
    if (txMHz >= 0)
        channel.tx = std::llround(txMHz * double(kFrequencyUnitsPerMHz));
    channel.decode = Tone::FromText(decode).value();
    channel.encode = Tone::FromText(encode).value();
    channel.setOptionIndexes(options);
    return channel;
}
