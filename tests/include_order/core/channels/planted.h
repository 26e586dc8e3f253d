// Planted: the channel forms reaching sideways into the dPMR lists.
#pragma once

#include "dpmr/keys.h"
#include "settings/engine.h"
