#pragma once
// The energy balance of the race as bars, live: for each trajectory taking part
// its kinetic energy, its potential energies in the fields, the guide's
// deformation energy, the losses to both frictions, and the total E beside the
// total E0 of the start. The bars' scale is set once per race from the start's
// energies, so the bars do not jump as the race goes on; only a bar beyond it
// (a body falling deep into the field's well: an orbit, a free body falling for
// ever) doubles it, each time with the room of a whole scale above.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model.h"
#include "core/numtext.h"
#include "core/panel.h"
#include "session/vector_picture.h"

namespace kalvo {

enum class EnergyKind { Ev, Em, Eq, EC1, EKj, Ej1, E, E0 };

struct EnergyKindInfo {
  EnergyKind kind;
  std::string_view symbol;
  std::string_view name;  // as a legend says it
};
inline constexpr std::array<EnergyKindInfo, 8> kEnergyKinds = {{
    {EnergyKind::Ev, "Ev", "кинетическая"},
    {EnergyKind::Em, "Em", "потенциальная в поле тяготения"},
    {EnergyKind::Eq, "Eq", "потенциальная в поле зарядов"},
    {EnergyKind::EC1, "EC1", "деформации направляющей"},
    {EnergyKind::EKj, "EKj", "потеряна на вязкое трение"},
    {EnergyKind::Ej1, "Ej1", "потеряна на внутреннее трение"},
    {EnergyKind::E, "E", "полная"},
    {EnergyKind::E0, "E0", "полная на старте"},
}};

// Energy `kind` of trajectory i (1..5) now, J.
double EnergyOf(const Model& m, EnergyKind kind, int i);

// Front ends give their texts in their language: a translation of the Russian
// texts the session writes (identity by default) and the decimal separator.
struct PictureTexts {
  std::function<std::string(std::string_view)> translate = [](std::string_view s) { return std::string(s); };
  NumberFormat number{','};
  double px = 14;  // height of the type
};

class EnergyBars {
 public:
  struct Bar {
    int trajectory;
    EnergyKind kind;
    double value;
    Rgb colour;
  };
  // `only` = 0: every trajectory taking part, grouped by the kind of energy;
  // 1..5: that trajectory alone.
  void setOnly(int only) { m_only = only; }
  int only() const { return m_only; }

  // At a real start: the scale of this race.
  void startRace(const Model& m, const Panel& p);
  // At each display step: a value beyond the scale doubles it.
  void follow(const Model& m, const Panel& p);
  double bottom() const { return m_bottom; }
  double top() const { return m_top; }

  // The kinds shown: the charges' energy only where charges act.
  std::vector<EnergyKind> kinds(const Model& m, const Panel& p) const;
  std::vector<int> trajectories(const Model& m, const Panel& p) const;
  std::vector<Bar> bars(const Model& m, const Panel& p) const;

  // "E − E0 = … Дж (… %)" of trajectory i; the share of |E0|, none when E0 = 0.
  static std::string balanceLine(const Model& m, int i, const PictureTexts& texts);

  VectorPicture picture(const Model& m, const Panel& p, double width, double height, const PictureTexts& texts) const;

 private:
  int m_only = 0;
  double m_bottom = 0, m_top = 1;
};

}  // namespace kalvo
