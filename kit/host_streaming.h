#pragma once
// The host's model streamer (1.0 addresses): a model is requested, then every requested model is loaded at
// once; a model requested to stay loaded stays until it is made deletable again.
#include "kit/host_calls.h"

// Flags 0 for an ordinary request; 5 keeps the model loaded until SetModelDeletable.
inline constexpr HostFunction<void(int32_t model, int32_t flags)> kRequestModel{0x407EA0, "RequestModel", kGiven};
inline constexpr HostFunction<void(bool flag)> kLoadRequestedModels{0x40A440, "LoadRequestedModels", kGiven};
inline constexpr HostFunction<void(int32_t model)> kSetModelDeletable{0x40A790, "SetModelDeletable", kGiven};

// One 20-byte streaming record per model index.
inline constexpr HostObject kModelStreamInfo{0x6C7088, "ModelStreamInfo", kGiven};
inline constexpr uint32_t kStreamInfoSize = 20;
inline constexpr HostField<uint8_t> kStreamInfoLoadState{0x08, kGiven};  // 1 loaded
inline constexpr HostField<uint8_t> kStreamInfoFlags{0x09, kGiven};      // bit 0: kept loaded
inline constexpr uint8_t kModelLoaded = 1;
