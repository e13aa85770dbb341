/*
 * Binds the keys of a model description to the fields that the model's bake reads. ModelSource is
 * the root and holds the parts, bones and clips, and a clip holds its tracks. The strings are the
 * file format, so they must stay in step with the descriptions.
 */
#include "tools/baker/models/ModelSource.h"

namespace Baker {

// Paint is a key of the model's Palette; a part that names a missing one is refused when the mesh
// is built.
void Part::Describe(FieldTable<Part>& table) {
    table.Field("Shape", &Part::Shape)
        .Field("Bone", &Part::Bone)
        .Field("Paint", &Part::Paint)
        .Field("At", &Part::At)
        .Field("Size", &Part::Size)
        .Field("Turn", &Part::Turn)
        .Field("Sides", &Part::Sides)
        .Field("Taper", &Part::Taper)
        .Field("Points", &Part::Points)
        .Field("Glow", &Part::Glow)
        .Field("Mirror", &Part::Mirror)
        .Field("Around", &Part::Around);
}

void Joint::Describe(FieldTable<Joint>& table) {
    table.Field("On", &Joint::On).Field("At", &Joint::At);
}

void Track::Describe(FieldTable<Track>& table) {
    table.Field("Times", &Track::Times)
        .Field("Move", &Track::Move)
        .Field("Turn", &Track::Turn)
        .Field("Scale", &Track::Scale)
        .Field("Steady", &Track::Steady);
}

void Clip::Describe(FieldTable<Clip>& table) {
    table.Field("Seconds", &Clip::Seconds)
        .Field("Loops", &Clip::Loops)
        .Field("Tracks", &Clip::Tracks);
}

// Scale also applies to Center and Radius, so those are written in unscaled units.
void ModelSource::Describe(FieldTable<ModelSource>& table) {
    table.Field("Palette", &ModelSource::Palette)
        .Field("Bones", &ModelSource::Bones)
        .Field("Attachments", &ModelSource::Attachments)
        .Field("Parts", &ModelSource::Parts)
        .Field("Clips", &ModelSource::Clips)
        .Field("Scale", &ModelSource::Scale)
        .Field("Center", &ModelSource::Center)
        .Field("Radius", &ModelSource::Radius);
}

}  // namespace Baker
