// Drawing on the picture widget: the calls a run makes most (single points) and
// the circles that must stay cheap however large they are, such as the Earth's
// zero level at the default scale (radius 3.2e6 cm, the view 10 cm wide) and a
// circle a million view widths across. Only the visible piece of such a circle
// is computed and drawn.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "ui/picture_widget.h"

namespace {

kalvo::PictureWidget& picture() {
  static kalvo::PictureWidget* p = [] {
    auto* w = new kalvo::PictureWidget;
    w->resize(480, 480);
    w->setBackground(Qt::white);
    w->setScale(-5, 5, 5, -5);
    return w;
  }();
  return *p;
}

void BM_Point(benchmark::State& state) {
  auto& p = picture();
  double x = -5;
  for (auto _ : state) {
    p.point(x, 0.5 * x, kalvo::kInk);
    x = x > 5 ? -5 : x + 0.001;
  }
}
BENCHMARK(BM_Point);

void BM_Circle(benchmark::State& state) {
  auto& p = picture();
  const double r = static_cast<double>(state.range(0)) / 10;  // cm
  for (auto _ : state) p.circle(0, -r, r, kalvo::kInk);       // through the centre of the view
}
// 0.2 cm (a body's mark), 5 cm, the Earth's zero level 3.189e6 cm, 1e7 cm (a million widths)
BENCHMARK(BM_Circle)->Arg(2)->Arg(50)->Arg(31890000)->Arg(100000000);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
