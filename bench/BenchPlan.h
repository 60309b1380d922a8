#pragma once

#include "radio/Channel.h"
#include "radio/ChannelTable.h"
#include "radio/ChannelTexts.h"

// The channel plan the benchmarks measure with: channel n receives at rx + n steps and sends at
// tx + n steps, decodes CTCSS 67.0 Hz and encodes the given tone.
struct BenchPlan {
    Frequency rx = 0;
    Frequency tx = 0;
    Frequency step = 0;
    Tone encode;
    Channel::OptionIndexes options{};
};

inline void LoadBenchPlan(TChannelTable &table, int count, const BenchPlan &plan,
                          const ChannelTexts &texts) {
    for (int n = 1; n <= count; ++n) {
        Channel channel;
        channel.rx = plan.rx + n * plan.step;
        channel.tx = plan.tx + n * plan.step;
        channel.decode = Tone::Ctcss(670);
        channel.encode = plan.encode;
        channel.setOptionIndexes(plan.options);
        table.LoadChannel(TChannelTable::RowOf(n), channel, texts);
    }
}
