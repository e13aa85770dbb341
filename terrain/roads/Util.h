#pragma once

#include "terrain/roads/Node.h"

/// The geometry of roads and lanes. Angles are in radians.
namespace RoadSystem::Util {

/// From the way back along `e_0`, counter-clockwise to the way out along `e_1`: above 0, up to 2
/// pi.
float CalcEdgeAngle(const Edge& e_0, const Edge& e_1, const NodeVector& nodeList);

// Of half the angle between two unit vectors; 1 when either is zero. The sine is never 0, since
// widths are divided by it, and the cotangent of equal vectors is infinite.
float HalfAngleSin(const Vector3& v_0, const Vector3& v_1);
float HalfAngleCos(const Vector3& v_0, const Vector3& v_1);
float HalfAngleCot(const Vector3& v_0, const Vector3& v_1);

/// Level, and to the right of the mean direction.
Vector3 CalcNormal(const Vector3& v_0, const Vector3& v_1);
float VectorAngle(const Vector3& edgeDir);

/// `lineVec` is of length 1.
Vector3 ProjectPointOnLine(const Vector3& linePoint, const Vector3& lineVec, const Vector3& point);

/// For a point on the segment's line: 0 on the segment, 1 at or before its start, 2 beyond its end.
int PointOnWhichSideOfLineSegment(const Vector3& linePoint1, const Vector3& linePoint2,
                                  const Vector3& point);

/// False when the projection misses the segment; it is then the nearer end.
bool ProjectPointOnLineSegment(const Vector3& linePoint1, const Vector3& linePoint2,
                               const Vector3& point, Vector3& projection);

/// False, with a zero intersection, for lines that are parallel or pass each other by.
bool LineLineIntersection(Vector3& intersection, const Vector3& linePoint1, const Vector3& lineVec1,
                          const Vector3& linePoint2, const Vector3& lineVec2);
bool LineSegmentsIntersection(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                              const Vector3& p3);

// Quadratic curves; one that is not `valid` is the straight line between its ends. Only the
// weighted tangent is of length 1.
Vector3 QuadSpline(float t, const Vector3& p0, const Vector3& p1, const Vector3& p2, bool valid);
Vector3 QuadTangent(float t, const Vector3& p0, const Vector3& p1, const Vector3& p2);
Vector3 QuadSplineWithWeights(float t, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                              float weight, bool valid);
Vector3 QuadTangentWithWeights(float t, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                               float weight);

/// A rounded corner: the quadratic curve from Pre, towards Point, to Post.
struct Curve {
    Vector3 Pre;
    Vector3 Point;
    Vector3 Post;
};

/// A corner of one side of a road, on the centre line and on the road's edge.
struct Corner {
    Curve Center;
    Curve Offset;
    bool IsCurveCenter = false;
    float TexBlend = 0;
};

/// One side of a road, as pairs of a vertex on the centre line and one on the edge.
struct Strip {
    std::vector<Vector3> innerVerts;
    std::vector<Vector3> borderVerts;
    std::vector<Vector2> innerUVs;
    std::vector<Vector2> borderUVs;
    /// From the edge towards the centre line.
    std::vector<Vector3> borderNormals;
    std::vector<Platform::Color> innderColors;
};

/// Appends the pairs from the middle of one corner to the middle of the next: one about every
/// `deltaLength`, and at least `segCount` on half a corner. The texture repeats a whole number of
/// times, from the same end on both sides of the road.
void GenerateSegmentData(float deltaLength, int segCount, const Corner& from, const Corner& to,
                         Strip& strip);

}  // namespace RoadSystem::Util
