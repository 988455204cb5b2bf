// The renderer choice: a GL that is only a software rasteriser is not taken for a GPU.

#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlRendererChoice.h"

TEST(SdlRendererChoice, KnowsSoftwareRasterisersFromGpus)
{
    const struct {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Microsoft Corporation - GDI Generic Software Renderer", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::isSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}
