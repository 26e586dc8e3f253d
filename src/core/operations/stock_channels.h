// Stock channel sets: channel lists that most owners program first, offered as the start of
// a new codeplug (File > "New from stock channels", `dpmr-cps-cli new --stock NAME`).
//
//   name     channels                                       band     cells
//   pmr446   PMR446, analog: 446.00625 + n x 0.0125 MHz,     400-470  Rx = Tx, tones None, Low,
//            n = 0..15 (446.00625 .. 446.19375)                      Add, Narrow, Analog,
//                                                                    "PMR 1" .. "PMR 16"
//
// The 32 dPMR446 channels (centres 446.003125 + n x 0.00625 MHz) are no stock set: every one
// of those centres falls halfway between two 10 Hz steps, and a record holds frequencies in
// 10 Hz steps only. A frequency the radio cannot hold is never rounded into a set.
//
// A set is given as the channel table's cells, so it passes the table's own rules: a table
// load of a stock codeplug shows exactly these cells, and a store writes the same bytes back.
// Its channels name no group receive list, contact or key; the rest of the codeplug is that
// of New (its contact 1 "Name 1" included).
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "channels/channel_table.h"
#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"

namespace dpmr {

struct StockSet {
    std::string_view name;         // "pmr446": what `new --stock` takes
    std::string_view title;        // "PMR446: 16 analog channels": what the editor lists
    std::string_view description;  // the channels in a sentence or two, for the person choosing
    BandLimits band;               // the band of the codeplug the set goes into
    std::vector<ChannelRow> (*rows)();  // channels 1, 2, ... in order
};

// Every stock set, in the order the editor lists them.
std::span<const StockSet> StockSets();
// The set of that name (case-blind), or nullptr.
const StockSet* FindStockSet(std::string_view name);

// A new codeplug of the set's band (the defaults of New) whose channel table holds the set
// from channel 1 on, as an Open and a Save leave it: opened and saved, it is unchanged.
Codeplug StockCodeplug(const StockSet& set);

}  // namespace dpmr
