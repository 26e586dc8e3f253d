// Factories of the channel dialogs, for the main window's command table. Each dialog loads
// from the image when it opens and stores into it when it closes, however it is closed.
#pragma once

#include <QDialog>

#include <memory>

#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"

std::unique_ptr<QDialog> MakeChannelEditDialog(dpmr::Codeplug& image, const dpmr::BandLimits& band, int channel,
                                               QWidget* parent);
std::unique_ptr<QDialog> MakeVfoDialog(dpmr::Codeplug& image, const dpmr::BandLimits& band, QWidget* parent);
std::unique_ptr<QDialog> MakePmsDialog(dpmr::Codeplug& image, const dpmr::BandLimits& band, QWidget* parent);
