#pragma once

#include "engine/bridge/hud/HudParts.h"

namespace QELM::Engine {

/// The widgets of a hero's portrait.
struct HeroStatusFrame {
    explicit HeroStatusFrame(const SceneObject& portrait)
        : Button(PartOf<Ui::Button>(portrait)),
          Image(PartOf<Ui::Image>(portrait, "image")),
          Affinity(PartOf<Ui::Image>(portrait, "Affinity")),
          HealthFill(PartOf<Ui::Image>(portrait, "Health/fill")),
          ManaFill(PartOf<Ui::Image>(portrait, "Energy/fill")),
          MaskCD(PartOf<Ui::Image>(portrait, "mask_cd")),
          TextCD(PartOf<Ui::Label>(portrait, "text_cd")),
          Select(ChildOf(portrait, "select")),
          SkillOn(ChildOf(portrait, "skill_on")) {}

    Handle<Ui::Button> Button;
    Handle<Ui::Image> Image;
    Handle<Ui::Image> Affinity;
    Handle<Ui::Image> HealthFill;
    Handle<Ui::Image> ManaFill;
    /// The countdown to the hero's return.
    Handle<Ui::Image> MaskCD;
    Handle<Ui::Label> TextCD;
    Handle<SceneObject> Select;
    /// Shown while the skill button is up.
    Handle<SceneObject> SkillOn;
};

}  // namespace QELM::Engine
