#include "core/host_holds.h"

#include "kit/host_records.h"

SharedHostValue<int32_t> g_FrameLimitHold{[] { return kScreenFrameLimit.Read(kScreenRecord); },
                                          [](const int32_t& limit) { kScreenFrameLimit.Write(kScreenRecord, limit); }};
