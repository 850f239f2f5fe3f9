#pragma once



// One global switch for every animation's duration: tests set the scale to 0 so
// transitions finish at once.
class AnimationSettings {
public:
    static void setDurationScale(double scale) { scale_ = scale; }
    static double durationScale() { return scale_; }
    static int scaled(int milliseconds) { return int(milliseconds * scale_); }

private:
    static inline double scale_ = 1.0;
};


