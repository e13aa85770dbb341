#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/FieldTable.h"
#include "platform/geometry/GeometryValues.h"

// What a "*.model.json" says; docs/art.md explains the members. All places are in the space of the
// model at rest, and angles are degrees.

namespace Baker {

using Platform::Color;
using Platform::FieldTable;
using Platform::Matrix4;
using Platform::Vector2;
using Platform::Vector3;

/// One primitive in one colour. Before `Size`, each but a plate or a lathe fills the unit cube
/// around its centre.
struct Part {
    enum class Form { Box, Tube, Ball, Lathe, Plate };

    static void Describe(FieldTable<Part>& table);

    Form Shape = Form::Box;
    std::string Bone;
    std::string Paint;
    Vector3 At{0};
    Vector3 Size{1};
    Vector3 Turn{0};

    /// Of a tube, ball or lathe.
    int Sides = 6;
    /// The top's width and depth as shares of the bottom's.
    Vector2 Taper{1};
    /// A lathe's (radius, height) from the bottom up, or a plate's convex outline in x and y.
    std::vector<Vector2> Points;
    float Glow = 0;

    /// Adds a copy across x = 0; "Left" and "Right" change places in its bone's name.
    bool Mirror = false;
    /// That many copies, evenly around the model's up axis.
    int Around = 1;
};

/// A bone's pivot, or an attachment.
struct Joint {
    static void Describe(FieldTable<Joint>& table);

    /// The bone that carries it; empty for the root.
    std::string On;
    Vector3 At{0};
};

/// How one bone leaves its rest pose during a clip.
struct Track {
    static void Describe(FieldTable<Track>& table);

    /// Of the keys, rising from 0 to 1. Without them the keys are spread evenly.
    std::vector<float> Times;
    std::vector<Vector3> Move;
    std::vector<Vector3> Turn;
    std::vector<Vector3> Scale;

    /// Otherwise the bone eases into and out of each key.
    bool Steady = false;
};

struct Clip {
    static void Describe(FieldTable<Clip>& table);

    float Seconds = 1;
    bool Loops = false;
    std::map<std::string, Track> Tracks;
};

struct ModelSource {
    static void Describe(FieldTable<ModelSource>& table);

    std::map<std::string, Color> Palette;
    std::map<std::string, Joint> Bones;
    std::map<std::string, Joint> Attachments;
    std::vector<Part> Parts;
    std::map<std::string, Clip> Clips;

    /// Of the whole, so that one rig serves figures of any size.
    float Scale = 1;

    /// The ball by which the model is tapped.
    Vector3 Center{0};
    float Radius = 0;
};

}  // namespace Baker
