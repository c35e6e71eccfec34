#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ImageData.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/ui/Loading.h"
#include "game/ui/UIManager.h"
#include "support/BenchMain.h"
#include "support/TempDir.h"
#include "support/game/GameHarness.h"

// The photo path: the JPEG encode of a 720 x 1086 photo as the capture does it, beside
// libjpeg-turbo alone encoding the same pixels (the ratio of the two is the overhead of ours);
// the off-screen render of the canvas with its read-back and crop, in the whole game headless, and
// the crop alone; and the decode
// of an album page of six photos.
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 720, kHeight = 1086, kQuality = 75;

// A stage background cut to the photo's size: real picture content, not noise or flat colour.
const engine::ImageData& PhotoPixels() {
  static engine::ImageData image = [] {
    engine::ImageData out;
    engine::ImageCodec::Decode(bench::AssetsFolder() / "Resources/Backgrounds/bg02.png", out);
    engine::ImageData sized(kWidth, kHeight, engine::Color::White());
    for (int y = 0; y < std::min(kHeight, out.height); ++y)
      for (int x = 0; x < std::min(kWidth, out.width); ++x) std::copy_n(out.PixelAt(x, y), 4, sized.PixelAt(x, y));
    return sized;
  }();
  return image;
}

void BM_PhotoEncode(benchmark::State& state) {
  const engine::ImageData& photo = PhotoPixels();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string jpeg = engine::ImageCodec::EncodeJpegToMemory(photo, kQuality);
    bytes = jpeg.size();
    benchmark::DoNotOptimize(jpeg.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PhotoEncode)->Unit(benchmark::kMillisecond);

// libjpeg-turbo reading the RGBA rows as they are, with its default settings at quality 75.
void BM_LibjpegTurboEncode(benchmark::State& state) {
  const engine::ImageData& photo = PhotoPixels();
  size_t bytes = 0;
  for (auto _ : state) {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = kWidth;
    c.image_height = kHeight;
    c.input_components = 4;
    c.in_color_space = JCS_EXT_RGBX;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, kQuality, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
      JSAMPROW row = const_cast<JSAMPROW>(photo.PixelAt(0, static_cast<int>(c.next_scanline)));
      jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    bytes = size;
    benchmark::DoNotOptimize(out);
    std::free(out);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LibjpegTurboEncode)->Unit(benchmark::kMillisecond);

// The game on its dress-up screen, the canvas as the capture renders it (720 x 1280) and cut.
void BM_RenderAndCrop(benchmark::State& state) {
  GameHarness game(HarnessOptions{.assetsDir = bench::AssetsFolder()});
  if (!game.Start()) {
    state.SkipWithError("the game did not start");
    return;
  }
  if (const std::string why = bench::NotGl(game.app().renderer().Name()); !why.empty())
    return state.SkipWithError(why.c_str());
  game.AdvanceFrames(1);
  if (Loading* loading = UIManager::Instance()->_loading.Get()) loading->DoneLoading();
  game.AdvanceSeconds(3);
  for (auto _ : state) {
    engine::ImageData frame;
    if (!game.app().RenderCanvases(720, 1280, frame)) {
      state.SkipWithError("no off-screen render");
      break;
    }
    engine::ImageData photo = engine::Crop(frame, {0, 1280 - 180 - kHeight, kWidth, kHeight});
    benchmark::DoNotOptimize(photo.pixels.data());
  }
}
BENCHMARK(BM_RenderAndCrop)->Unit(benchmark::kMillisecond);

// The crop alone: the 720 x 1086 rows copied out of a 720 x 1280 frame.
void BM_Crop(benchmark::State& state) {
  const engine::ImageData frame(720, 1280, engine::Color(1, 0.8f, 0.9f, 1));
  for (auto _ : state) {
    engine::ImageData photo = engine::Crop(frame, {0, 1280 - 180 - kHeight, kWidth, kHeight});
    benchmark::DoNotOptimize(photo.pixels.data());
  }
}
BENCHMARK(BM_Crop)->Unit(benchmark::kMillisecond);

// Six photo files read and decoded into sprites, as one album page is.
void BM_AlbumPageDecode(benchmark::State& state) {
  TempFolder folder("pomelle_album_bench");
  const fs::path& dir = folder.path();
  const std::string jpeg = engine::ImageCodec::EncodeJpegToMemory(PhotoPixels(), kQuality);
  for (int i = 0; i < 6; ++i) {
    std::FILE* f = std::fopen((dir / ("PomellePhoto_" + std::to_string(i) + ".jpg")).c_str(), "wb");
    std::fwrite(jpeg.data(), 1, jpeg.size(), f);
    std::fclose(f);
  }
  for (auto _ : state) {
    std::vector<std::shared_ptr<engine::Sprite>> page;
    for (int i = 0; i < 6; ++i) {
      engine::ImageData image;
      engine::ImageCodec::Decode(dir / ("PomellePhoto_" + std::to_string(i) + ".jpg"), image);
      page.push_back(engine::Sprite::FromImage(std::move(image)));
    }
    benchmark::DoNotOptimize(page.data());
  }
}
BENCHMARK(BM_AlbumPageDecode)->Unit(benchmark::kMillisecond);

}  // namespace

POMELLE_BENCH_MAIN("photos_bench", bench::MissingAssets)
